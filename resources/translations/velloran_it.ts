<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Questi percorsi sono stati esclusi: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>Unità</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Cartelle</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Seleziona tutti i file</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Deseleziona tutti i file</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Deseleziona tutto</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>Inverti la selezione attuale dei file</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverti</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Rinomina i file selezionati</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Azioni...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Elimina i file selezionati</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Elimina file</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Esci</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Cambia maiuscole/minuscole dei nomi selezionati</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Converti i nomi selezionati in:</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Maiuscolo</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Minuscolo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Non è stato possibile rinominare alcune estensioni di file</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
</context>
<context>
    <name>Tprogressfrm</name>
    <message>
        <source>Velloran</source>
        <translation>Velloran</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>Rinomina l&apos;estensione dei file</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>File selezionati:</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Inserisci la nuova estensione (formato: .ext, punto incluso):</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Anteprima:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Mostra l&apos;anteprima del risultato</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Chiudi questa finestra</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Proprietà di rinomina</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>File selezionati:</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Inserisci il nome base per i file da rinominare (lascia vuoto per la sola numerazione):</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Seleziona il numero iniziale aggiunto al nome del file (contatore):</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Zeri iniziali</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Anteprima:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Ripristina tutte le impostazioni predefinite</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Mostra l&apos;anteprima del risultato</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Chiudi questa finestra</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Proprietà di sostituzione</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>File selezionati:</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Cerca questo testo nel nome del file:</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Sostituisci con questo testo:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Anteprima:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Ripristina</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Ripristina tutte le impostazioni predefinite</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Anteprima</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Mostra l&apos;anteprima del risultato</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sostituisci</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Chiudi questa finestra</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>La cartella %1 è stata spostata o sostituita; non è stato modificato nulla.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Rinomina</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Eliminazione</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>Impossibile scrivere il registro %1: questo gruppo non potrà essere annullato dopo un riavvio.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Rinomina interrotta</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>La rinomina di %1 file in %2 è stata interrotta dopo %3 file.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Mantieni</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossibile scrivere in %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Avviso</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>invariato</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Nome originale</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nuovo nome</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>esiste già</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>due file riceverebbero questo nome</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>nome di file non valido</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>nome troppo lungo</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>non esiste più</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>non consentito</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>rifiutato dal file system</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>mantenuto con un nome temporaneo: il suo nome è stato occupato nel frattempo</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>interrotto prima del suo turno</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Non è stato possibile rinominare alcune estensioni di file</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Non è stato possibile rinominare alcuni file</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>L&apos;operazione è stata interrotta: 1 file è rimasto invariato.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>Impossibile eliminare il file %1<byte value="xd"/>
Vuoi continuare con il file successivo?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>L&apos;operazione è stata interrotta: %Ln file è rimasto invariato.</numerusform>
            <numerusform>L&apos;operazione è stata interrotta: %Ln file sono rimasti invariati.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>diventerebbe un file nascosto</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>il disco è pieno</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>il disco è di sola lettura</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>il volume non è più disponibile</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>il suo nome è stato occupato nel frattempo</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>Il volume che contiene %1 è diventato di sola lettura.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>Il volume che contiene %1 è diventato di sola lettura: 1 file non è stato raggiunto.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>Il volume che contiene %1 è diventato di sola lettura: %Ln file non è stato raggiunto.</numerusform>
            <numerusform>Il volume che contiene %1 è diventato di sola lettura: %Ln file non sono stati raggiunti.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Il volume che contiene %1 non è più disponibile.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>Il volume che contiene %1 non è più disponibile: 1 file non è stato raggiunto.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>Il volume che contiene %1 non è più disponibile: %Ln file non è stato raggiunto.</numerusform>
            <numerusform>Il volume che contiene %1 non è più disponibile: %Ln file non sono stati raggiunti.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>mantenuto come %1: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 è stato creato e non è stato possibile rimuoverlo</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>modificato dopo la rinomina</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Rinomina semplice per nome e numero</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Cerca e sostituisci nei nomi selezionati</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Cambia maiuscole/minuscole dei nomi selezionati</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Rinomina estensioni dei file</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Annulla l&apos;ultima rinomina</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Chiudi questo menu</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Seleziona uno o più file per l&apos;azione scelta.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Seleziona i file da eliminare.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>Vuoi davvero eliminare i file selezionati?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Il volume che contiene %1 non è più disponibile.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Annulla l&apos;ultima rinomina (1 file in %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Annulla l&apos;ultima rinomina (%Ln file in %1)</numerusform>
            <numerusform>Annulla l&apos;ultima rinomina (%Ln file in %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>Il registro %1 conteneva voci incoerenti, che sono state ignorate.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 di %L3 file</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Inserisci un numero compreso tra %1 e %2</translation>
    </message>
</context>
</TS>

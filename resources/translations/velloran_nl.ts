<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Deze paden zijn weggelaten: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Mappen</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Bestanden</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Alle bestanden selecteren</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles selecteren</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Selectie van alle bestanden opheffen</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Selectie opheffen</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>De huidige bestandsselectie omkeren</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Omkeren</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Geselecteerde bestanden hernoemen</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Acties...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Geselecteerde bestanden verwijderen</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Afsluiten</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Hoofdlettergebruik van geselecteerde bestandsnamen wijzigen</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Geselecteerde namen omzetten naar:</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Hoofdletters</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Kleine letters</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Sommige bestandsextensies konden niet worden gewijzigd</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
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
        <translation>Annuleren</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>Bestandsextensie wijzigen</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Geselecteerde bestanden:</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Voer de nieuwe extensie in (notatie: .ext, met punt):</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Voorbeeld:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Voorbeeld</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Voorbeeld van het resultaat tonen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Hernoemen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Dit venster sluiten</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Eigenschappen voor hernoemen</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Geselecteerde bestanden:</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Voer de basisnaam in voor de te hernoemen bestanden (leeg laten voor alleen nummeren):</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Kies het beginnummer dat aan de bestandsnaam wordt toegevoegd (teller):</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Voorloopnullen</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Voorbeeld:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Alle instellingen op standaardwaarden terugzetten</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Voorbeeld</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Voorbeeld van het resultaat tonen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Hernoemen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Dit venster sluiten</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Eigenschappen voor vervangen</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Geselecteerde bestanden:</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Zoeken naar deze tekst in de bestandsnaam:</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Vervangen door deze tekst:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Voorbeeld:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Herstellen</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Alle instellingen op standaardwaarden terugzetten</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Voorbeeld</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Voorbeeld van het resultaat tonen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Vervangen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Dit venster sluiten</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>De map %1 is verplaatst of vervangen; er is niets gewijzigd.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Hernoemen</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>Het logboek %1 kan niet worden geschreven: deze reeks kan na een herstart niet ongedaan worden gemaakt.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Onderbroken hernoeming</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>Het hernoemen van %1 bestanden in %2 werd na %3 bestanden onderbroken.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Ongedaan maken</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behouden</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Kan niet schrijven naar %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Waarschuwing</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informatie</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bevestiging</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nee</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>ongewijzigd</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Oorspronkelijke naam</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nieuwe naam</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>bestaat al</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>twee bestanden zouden deze naam krijgen</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>geen geldige bestandsnaam</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>naam te lang</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>niet meer aanwezig</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>niet toegestaan</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>geweigerd door het bestandssysteem</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>onder een tijdelijke naam bewaard: de naam werd intussen bezet</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>gestopt voordat het aan de beurt was</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Sommige bestandsextensies konden niet worden gewijzigd</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Sommige bestanden konden niet worden hernoemd</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>De bewerking is gestopt: 1 bestand is ongewijzigd gebleven.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>Kan het bestand %1 niet verwijderen<byte value="xd"/>
Wilt u doorgaan met het volgende bestand?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>De bewerking is gestopt: %Ln bestand is ongewijzigd gebleven.</numerusform>
            <numerusform>De bewerking is gestopt: %Ln bestanden zijn ongewijzigd gebleven.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>zou een verborgen bestand worden</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>de schijf is vol</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>de schijf is alleen-lezen</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>het volume is niet meer beschikbaar</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>de naam werd intussen bezet</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>Het volume met %1 is alleen-lezen geworden.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>Het volume met %1 is alleen-lezen geworden: 1 bestand is niet bereikt.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>Het volume met %1 is alleen-lezen geworden: %Ln bestand is niet bereikt.</numerusform>
            <numerusform>Het volume met %1 is alleen-lezen geworden: %Ln bestanden zijn niet bereikt.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Het volume met %1 is niet meer beschikbaar.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>Het volume met %1 is niet meer beschikbaar: 1 bestand is niet bereikt.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>Het volume met %1 is niet meer beschikbaar: %Ln bestand is niet bereikt.</numerusform>
            <numerusform>Het volume met %1 is niet meer beschikbaar: %Ln bestanden zijn niet bereikt.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>bewaard als %1: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 is aangemaakt en kon niet worden verwijderd</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>gewijzigd sinds de hernoeming</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Eenvoudig hernoemen met naam en nummer</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Zoeken en vervangen in geselecteerde bestandsnamen</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Hoofdlettergebruik van geselecteerde bestandsnamen wijzigen</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Bestandsextensies wijzigen</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Laatste hernoeming ongedaan maken</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Dit menu sluiten</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Selecteer een of meer bestanden voor de gekozen actie.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Selecteer de bestanden die u wilt verwijderen.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>Weet u zeker dat u de geselecteerde bestanden wilt verwijderen?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Het volume met %1 is niet meer beschikbaar.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Laatste hernoeming ongedaan maken (1 bestand in %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Laatste hernoeming ongedaan maken (%Ln bestand in %1)</numerusform>
            <numerusform>Laatste hernoeming ongedaan maken (%Ln bestanden in %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>Het logboek %1 bevatte onsamenhangende gegevens; die zijn overgeslagen.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 van %L3 bestanden</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Voer een getal tussen %1 en %2 in</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Diese Pfade wurden ausgelassen: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>Laufwerke</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Alle Dateien auswählen</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Auswahl aller Dateien aufheben</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Auswahl aufheben</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>Aktuelle Dateiauswahl umkehren</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Umkehren</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Ausgewählte Dateien umbenennen</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Aktionen...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Ausgewählte Dateien löschen</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Dateien löschen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Groß-/Kleinschreibung der ausgewählten Dateinamen ändern</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Ausgewählte Dateinamen umwandeln in:</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Großbuchstaben</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Einige Dateiendungen konnten nicht geändert werden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>Dateiendung ändern</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Ausgewählte Dateien:</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Neue Dateiendung eingeben (Format: .ext, mit Punkt):</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Vorschau des Ergebnisses anzeigen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Einstellungen zum Umbenennen</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Ausgewählte Dateien:</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Basisnamen für die umzubenennenden Dateien eingeben (leer lassen, um nur zu nummerieren):</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Startnummer wählen, die dem Dateinamen hinzugefügt wird (Zähler):</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Führende Nullen</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Alle Einstellungen auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Vorschau des Ergebnisses anzeigen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Einstellungen zum Ersetzen</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Ausgewählte Dateien:</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Diesen Text im Dateinamen suchen:</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Ersetzen durch diesen Text:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vorschau:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Alle Einstellungen auf Standardwerte zurücksetzen</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Vorschau des Ergebnisses anzeigen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>Der Ordner %1 wurde verschoben oder ersetzt; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>Das Protokoll %1 kann nicht geschrieben werden: Dieser Vorgang kann nach einem Neustart nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Unterbrochenes Umbenennen</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>Das Umbenennen von %1 Dateien in %2 wurde nach %3 Dateien unterbrochen.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigung</translation>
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
        <translation>&amp;Nein</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>unverändert</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Ursprünglicher Name</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Neuer Name</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>existiert bereits</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>zwei Dateien würden diesen Namen erhalten</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>kein gültiger Dateiname</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>Name zu lang</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>nicht erlaubt</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>vom Dateisystem abgelehnt</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>unter einem temporären Namen abgelegt: der Name wurde inzwischen belegt</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>abgebrochen, bevor die Datei an der Reihe war</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Einige Dateiendungen konnten nicht geändert werden</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Einige Dateien konnten nicht umbenannt werden</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>Der Vorgang wurde abgebrochen: 1 Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>Die Datei %1 kann nicht gelöscht werden<byte value="xd"/>
Möchten Sie mit der nächsten Datei fortfahren?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>Der Vorgang wurde abgebrochen: %Ln Datei blieb unverändert.</numerusform>
            <numerusform>Der Vorgang wurde abgebrochen: %Ln Dateien blieben unverändert.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>würde zu einer versteckten Datei werden</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>der Datenträger ist nicht mehr verfügbar</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>der Name wurde inzwischen belegt</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>Der Datenträger mit %1 ist schreibgeschützt geworden.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>Der Datenträger mit %1 ist schreibgeschützt geworden: 1 Datei wurde nicht erreicht.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>Der Datenträger mit %1 ist schreibgeschützt geworden: %Ln Datei wurde nicht erreicht.</numerusform>
            <numerusform>Der Datenträger mit %1 ist schreibgeschützt geworden: %Ln Dateien wurden nicht erreicht.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Der Datenträger mit %1 ist nicht mehr verfügbar.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>Der Datenträger mit %1 ist nicht mehr verfügbar: 1 Datei wurde nicht erreicht.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>Der Datenträger mit %1 ist nicht mehr verfügbar: %Ln Datei wurde nicht erreicht.</numerusform>
            <numerusform>Der Datenträger mit %1 ist nicht mehr verfügbar: %Ln Dateien wurden nicht erreicht.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>abgelegt als %1: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 wurde angelegt und konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>seit dem Umbenennen verändert</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Einfaches Umbenennen nach Name und Nummer</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Suchen und Ersetzen in ausgewählten Dateinamen</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Groß-/Kleinschreibung der ausgewählten Dateinamen ändern</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Dateiendungen ändern</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Letztes Umbenennen rückgängig machen</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Menü schließen</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Bitte wählen Sie die Datei(en) für die gewählte Aktion aus.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Bitte wählen Sie die Datei(en) aus, die gelöscht werden sollen.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>Möchten Sie die ausgewählten Dateien wirklich löschen?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Der Datenträger mit %1 ist nicht mehr verfügbar.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Letztes Umbenennen rückgängig machen (1 Datei in %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Letztes Umbenennen rückgängig machen (%Ln Datei in %1)</numerusform>
            <numerusform>Letztes Umbenennen rückgängig machen (%Ln Dateien in %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>Das Protokoll %1 enthielt unstimmige Einträge; sie wurden übergangen.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 von %L3 Dateien</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Bitte geben Sie eine Zahl zwischen %1 und %2 ein</translation>
    </message>
</context>
</TS>

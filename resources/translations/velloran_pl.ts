<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Pominięto te ścieżki: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>Napędy</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Foldery</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Zaznacz wszystkie pliki</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Zaznacz wszystko</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Odznacz wszystkie pliki</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Odznacz wszystko</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>Odwróć bieżące zaznaczenie plików</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Odwróć</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Zmień nazwy zaznaczonych plików</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Akcje...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Usuń zaznaczone pliki</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Usuń pliki</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Zakończ</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Zmień wielkość liter w zaznaczonych nazwach plików</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Zmień wielkość liter zaznaczonych plików na:</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Wielkie litery</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Małe litery</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Nie udało się zmienić niektórych rozszerzeń plików</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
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
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>Zmień rozszerzenie plików</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Zaznaczone pliki:</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Wprowadź nowe rozszerzenie (format: .ext, z kropką):</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Podgląd:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Pokaż podgląd wyniku zmiany nazw</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Zmień nazwy</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Zamknij to okno</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Właściwości zmiany nazw</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Zaznaczone pliki:</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Wprowadź nazwę podstawową dla plików (pozostaw pustą, aby tylko numerować):</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Wybierz numer początkowy dodawany do nazwy pliku (licznik):</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Zera wiodące</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Podgląd:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Resetuj</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Przywróć wszystkie ustawienia domyślne</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Pokaż podgląd wyniku zmiany nazw</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Zmień nazwy</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Zamknij to okno</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Właściwości zamiany</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Zaznaczone pliki:</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Szukaj tego tekstu w nazwie pliku:</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Zamień na ten tekst:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Podgląd:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Resetuj</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Przywróć wszystkie ustawienia domyślne</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Pokaż podgląd wyniku zmiany nazw</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Zamień</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Zamknij to okno</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>Folder %1 został przeniesiony lub zastąpiony; niczego nie zmieniono.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Zmiana nazw</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Usuwanie</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>Nie można zapisać dziennika %1: tej partii nie będzie można cofnąć po ponownym uruchomieniu.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Przerwana zmiana nazw</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>Zmiana nazw %1 plików w %2 została przerwana po %3 plikach.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Cofnij</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Zachowaj</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Nie można zapisać do %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Ostrzeżenie</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informacja</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potwierdzenie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Tak</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>bez zmian</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Oryginalna nazwa</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nowa nazwa</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>już istnieje</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>dwa pliki otrzymałyby tę nazwę</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>nieprawidłowa nazwa pliku</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>nazwa zbyt długa</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>już nie istnieje</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>niedozwolone</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>odrzucone przez system plików</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>pozostawiony pod nazwą tymczasową: jego nazwa została w międzyczasie zajęta</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>zatrzymano, zanim przyszła jego kolej</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Nie udało się zmienić niektórych rozszerzeń plików</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Nie udało się zmienić nazw niektórych plików</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>Operację zatrzymano: 1 plik pozostał bez zmian.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>Nie można usunąć pliku %1<byte value="xd"/>
Czy przejść do następnego pliku?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>Operację zatrzymano: %Ln plik pozostał bez zmian.</numerusform>
            <numerusform>Operację zatrzymano: %Ln pliki pozostały bez zmian.</numerusform>
            <numerusform>Operację zatrzymano: %Ln plików pozostało bez zmian.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>stałby się plikiem ukrytym</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>dysk jest pełny</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>dysk jest tylko do odczytu</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>wolumin nie jest już dostępny</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>jego nazwa została w międzyczasie zajęta</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>Wolumin zawierający %1 stał się tylko do odczytu.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>Wolumin zawierający %1 stał się tylko do odczytu: nie dotarto do 1 pliku.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>Wolumin zawierający %1 stał się tylko do odczytu: nie dotarto do %Ln pliku.</numerusform>
            <numerusform>Wolumin zawierający %1 stał się tylko do odczytu: nie dotarto do %Ln plików.</numerusform>
            <numerusform>Wolumin zawierający %1 stał się tylko do odczytu: nie dotarto do %Ln plików.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Wolumin zawierający %1 nie jest już dostępny.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>Wolumin zawierający %1 nie jest już dostępny: nie dotarto do 1 pliku.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>Wolumin zawierający %1 nie jest już dostępny: nie dotarto do %Ln pliku.</numerusform>
            <numerusform>Wolumin zawierający %1 nie jest już dostępny: nie dotarto do %Ln plików.</numerusform>
            <numerusform>Wolumin zawierający %1 nie jest już dostępny: nie dotarto do %Ln plików.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>pozostawiony jako %1: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>utworzono %1 i nie udało się go usunąć</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>zmieniony od czasu zmiany nazwy</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Prosta zmiana nazw według nazwy i numeru</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Znajdź i zamień w zaznaczonych nazwach plików</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Zmień wielkość liter w zaznaczonych nazwach plików</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Zmień rozszerzenia plików</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Cofnij ostatnią zmianę nazw</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Zamknij to menu</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Zaznacz co najmniej jeden plik dla wybranej akcji.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Zaznacz pliki, które chcesz usunąć.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>Czy na pewno chcesz usunąć zaznaczone pliki?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Wolumin zawierający %1 nie jest już dostępny.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Cofnij ostatnią zmianę nazw (1 plik w %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Cofnij ostatnią zmianę nazw (%Ln plik w %1)</numerusform>
            <numerusform>Cofnij ostatnią zmianę nazw (%Ln pliki w %1)</numerusform>
            <numerusform>Cofnij ostatnią zmianę nazw (%Ln plików w %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>Dziennik %1 zawierał niespójne wpisy; zostały pominięte.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 z %L3</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Wprowadź liczbę z zakresu od %1 do %2</translation>
    </message>
</context>
</TS>

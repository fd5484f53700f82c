<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Эти пути были пропущены: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>Диски</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Папки</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Выделить все файлы</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить все</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Снять выделение со всех файлов</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Снять выделение</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>Инвертировать текущее выделение файлов</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Инвертировать</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Переименовать выделенные файлы</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Действия...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Удалить выделенные файлы</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Удалить файлы</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Изменить регистр выделенных имён файлов</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Изменить регистр выделенных файлов на:</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Прописные</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Строчные</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Не удалось изменить некоторые расширения файлов</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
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
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>Изменить расширение файлов</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Выделено файлов:</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Введите новое расширение (формат: .ext, с точкой):</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Предпросмотр:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Показать результат переименования</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Закрыть это окно</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Параметры переименования</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Выделено файлов:</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Введите основное имя для переименуемых файлов (пусто — только нумерация):</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Выберите начальный номер, добавляемый к имени файла (счётчик):</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Ведущие нули</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Предпросмотр:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Сбросить все параметры к значениям по умолчанию</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Показать результат переименования</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименовать</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Закрыть это окно</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Параметры замены</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Выделено файлов:</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Искать этот текст в имени файла:</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Заменить на этот текст:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Предпросмотр:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Сброс</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Сбросить все параметры к значениям по умолчанию</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Показать результат переименования</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Закрыть это окно</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>Папка %1 была перемещена или заменена; ничего не изменено.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Переименование</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>Не удаётся записать журнал %1: этот пакет нельзя будет отменить после перезапуска.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Прерванное переименование</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>Переименование %1 файлов в %2 было прервано после %3 файлов.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Оставить</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Не удалось записать в %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>без изменений</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Исходное имя</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Новое имя</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>уже существует</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>два файла получили бы это имя</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>недопустимое имя файла</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>слишком длинное имя</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>больше не существует</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>не разрешено</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>отклонено файловой системой</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>оставлен под временным именем: его имя тем временем было занято</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>остановлено до обработки этого файла</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Не удалось изменить некоторые расширения файлов</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Не удалось переименовать некоторые файлы</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>Операция остановлена: 1 файл оставлен без изменений.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>Не удалось удалить файл %1<byte value="xd"/>
Продолжить со следующим файлом?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>Операция остановлена: %Ln файл оставлен без изменений.</numerusform>
            <numerusform>Операция остановлена: %Ln файла оставлены без изменений.</numerusform>
            <numerusform>Операция остановлена: %Ln файлов оставлено без изменений.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>стал бы скрытым файлом</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>диск заполнен</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>диск доступен только для чтения</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>том больше не доступен</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>его имя тем временем было занято</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>Том, содержащий %1, стал доступен только для чтения.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>Том, содержащий %1, стал доступен только для чтения: 1 файл не обработан.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>Том, содержащий %1, стал доступен только для чтения: %Ln файл не обработан.</numerusform>
            <numerusform>Том, содержащий %1, стал доступен только для чтения: %Ln файла не обработаны.</numerusform>
            <numerusform>Том, содержащий %1, стал доступен только для чтения: %Ln файлов не обработано.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Том, содержащий %1, больше не доступен.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>Том, содержащий %1, больше не доступен: 1 файл не обработан.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>Том, содержащий %1, больше не доступен: %Ln файл не обработан.</numerusform>
            <numerusform>Том, содержащий %1, больше не доступен: %Ln файла не обработаны.</numerusform>
            <numerusform>Том, содержащий %1, больше не доступен: %Ln файлов не обработано.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>оставлен как %1: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 был создан, и его не удалось удалить</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>изменён после переименования</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Простое переименование по имени и номеру</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Найти и заменить в выделенных именах файлов</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Изменить регистр выделенных имён файлов</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Изменить расширения файлов</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Отменить последнее переименование</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Закрыть это меню</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Выделите один или несколько файлов для выбранного действия.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Выделите файлы, которые нужно удалить.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>Вы действительно хотите удалить выделенные файлы?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Том, содержащий %1, больше не доступен.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Отменить последнее переименование (1 файл в %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Отменить последнее переименование (%Ln файл в %1)</numerusform>
            <numerusform>Отменить последнее переименование (%Ln файла в %1)</numerusform>
            <numerusform>Отменить последнее переименование (%Ln файлов в %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>Журнал %1 содержал несогласованные записи; они пропущены.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 из %L3</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Введите число от %1 до %2</translation>
    </message>
</context>
</TS>

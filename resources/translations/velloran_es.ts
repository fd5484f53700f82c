<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Se omitieron estas rutas: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>Unidades</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Carpetas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Seleccionar todos los archivos</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Anular la selección de todos los archivos</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Anular selección</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>Invertir la selección actual de archivos</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Invertir</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Renombrar los archivos seleccionados</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Acciones...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Eliminar los archivos seleccionados</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Cambiar mayúsculas/minúsculas de los nombres seleccionados</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Convertir los nombres seleccionados a:</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Mayúsculas</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Minúsculas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Algunas extensiones de archivo no se pudieron cambiar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>Cambiar la extensión de archivo</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Archivos seleccionados:</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Introduzca la nueva extensión (formato: .ext, con el punto):</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vista previa:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Mostrar una vista previa del resultado</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Cerrar esta ventana</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Propiedades de renombrado</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Archivos seleccionados:</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Introduzca el nombre base de los archivos que se van a renombrar (vacío para solo numerar):</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Seleccione el número inicial que se añade al nombre de archivo (contador):</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Ceros a la izquierda</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vista previa:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Restablecer todos los ajustes a sus valores predeterminados</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Mostrar una vista previa del resultado</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renombrar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Cerrar esta ventana</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Propiedades de reemplazo</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Archivos seleccionados:</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Buscar este texto en el nombre de archivo:</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Reemplazar por este texto:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Vista previa:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Restablecer todos los ajustes a sus valores predeterminados</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Mostrar una vista previa del resultado</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Cerrar esta ventana</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>La carpeta %1 se ha movido o reemplazado; no se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Renombrando</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Eliminando</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>No se puede escribir el registro %1: este lote no se podrá deshacer tras reiniciar.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Renombrado interrumpido</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>El renombrado de %1 archivos en %2 se interrumpió tras %3 archivos.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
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
        <translation>sin cambios</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Nombre original</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nombre nuevo</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>ya existe</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>dos archivos recibirían este nombre</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>nombre de archivo no válido</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>nombre demasiado largo</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>ya no existe</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>no permitido</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>rechazado por el sistema de archivos</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>conservado con un nombre temporal: su nombre se ocupó mientras tanto</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>detenido antes de su turno</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Algunas extensiones de archivo no se pudieron cambiar</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Algunos archivos no se pudieron renombrar</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>La operación se detuvo: 1 archivo quedó sin cambios.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>No se puede eliminar el archivo %1<byte value="xd"/>
¿Desea continuar con el siguiente archivo?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>La operación se detuvo: %Ln archivo quedó sin cambios.</numerusform>
            <numerusform>La operación se detuvo: %Ln archivos quedaron sin cambios.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>se convertiría en un archivo oculto</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>el disco está lleno</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>el volumen ya no está disponible</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>su nombre se ocupó mientras tanto</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>El volumen que contiene %1 pasó a ser de solo lectura.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>El volumen que contiene %1 pasó a ser de solo lectura: 1 archivo no se alcanzó.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>El volumen que contiene %1 pasó a ser de solo lectura: %Ln archivo no se alcanzó.</numerusform>
            <numerusform>El volumen que contiene %1 pasó a ser de solo lectura: %Ln archivos no se alcanzaron.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>El volumen que contiene %1 ya no está disponible.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>El volumen que contiene %1 ya no está disponible: 1 archivo no se alcanzó.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>El volumen que contiene %1 ya no está disponible: %Ln archivo no se alcanzó.</numerusform>
            <numerusform>El volumen que contiene %1 ya no está disponible: %Ln archivos no se alcanzaron.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>conservado como %1: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 se creó y no se pudo eliminar</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>cambiado desde el renombrado</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Renombrado simple por nombre y número</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Buscar y reemplazar en los nombres seleccionados</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Cambiar mayúsculas/minúsculas de los nombres seleccionados</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Cambiar extensiones de archivo</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Deshacer el último renombrado</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Cerrar este menú</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Seleccione uno o más archivos para la acción elegida.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Seleccione los archivos que desea eliminar.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>¿Está seguro de que desea eliminar los archivos seleccionados?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>El volumen que contiene %1 ya no está disponible.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Deshacer el último renombrado (1 archivo en %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Deshacer el último renombrado (%Ln archivo en %1)</numerusform>
            <numerusform>Deshacer el último renombrado (%Ln archivos en %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>El registro %1 contenía entradas incoherentes; se han omitido.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 de %L3 archivos</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Introduzca un número entre %1 y %2</translation>
    </message>
</context>
</TS>

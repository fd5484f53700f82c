<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Estes caminhos foram ignorados: %1</translation>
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
        <translation>Pastas</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Arquivos</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Selecionar todos os arquivos</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Limpar a seleção de todos os arquivos</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Limpar seleção</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>Inverter a seleção atual de arquivos</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverter</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Renomear os arquivos selecionados</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Ações...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Excluir os arquivos selecionados</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Excluir arquivos</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Alterar maiúsculas/minúsculas dos nomes selecionados</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Converter os nomes selecionados para:</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Maiúsculas</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Minúsculas</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Algumas extensões de arquivo não puderam ser renomeadas</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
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
        <translation>Renomear extensão de arquivo</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Arquivos selecionados:</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Digite a nova extensão (formato: .ext, com o ponto):</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Pré-visualização:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Visualizar</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Visualizar o resultado da renomeação</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Fechar esta janela</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Propriedades da renomeação</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Arquivos selecionados:</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Digite o nome base dos arquivos a renomear (deixe vazio para apenas numerar):</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Selecione o número inicial adicionado ao nome do arquivo (contador):</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Zeros à esquerda</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Pré-visualização:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Redefinir todas as configurações para o padrão</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Visualizar</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Visualizar o resultado da renomeação</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renomear</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Fechar esta janela</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Propriedades da substituição</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Arquivos selecionados:</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Procurar este texto no nome do arquivo:</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Substituir por este texto:</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Pré-visualização:</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Redefinir todas as configurações para o padrão</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Visualizar</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Visualizar o resultado da renomeação</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Substituir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Fechar esta janela</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>A pasta %1 foi movida ou substituída; nada foi alterado.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Renomeando</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Excluindo</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>Não é possível gravar o registro %1: este lote não poderá ser desfeito após reiniciar.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Renomeação interrompida</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>A renomeação de %1 arquivos em %2 foi interrompida após %3 arquivos.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Desfazer</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Manter</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Não foi possível gravar em %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informação</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmação</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sim</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Não</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>sem alteração</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Nome original</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Novo nome</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>já existe</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>dois arquivos receberiam este nome</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>nome de arquivo inválido</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>nome muito longo</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>não existe mais</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>não permitido</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>recusado pelo sistema de arquivos</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>mantido com um nome temporário: o nome foi ocupado nesse meio-tempo</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>interrompido antes da sua vez</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Algumas extensões de arquivo não puderam ser renomeadas</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Alguns arquivos não puderam ser renomeados</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>A operação foi interrompida: 1 arquivo ficou como estava.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>Não foi possível excluir o arquivo %1<byte value="xd"/>
Deseja continuar com o próximo arquivo?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>A operação foi interrompida: %Ln arquivo ficou como estava.</numerusform>
            <numerusform>A operação foi interrompida: %Ln arquivos ficaram como estavam.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>se tornaria um arquivo oculto</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>o disco está cheio</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>o disco é somente leitura</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>o volume não está mais disponível</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>o nome foi ocupado nesse meio-tempo</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>O volume que contém %1 passou a ser somente leitura.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>O volume que contém %1 passou a ser somente leitura: 1 arquivo não foi alcançado.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>O volume que contém %1 passou a ser somente leitura: %Ln arquivo não foi alcançado.</numerusform>
            <numerusform>O volume que contém %1 passou a ser somente leitura: %Ln arquivos não foram alcançados.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>O volume que contém %1 não está mais disponível.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>O volume que contém %1 não está mais disponível: 1 arquivo não foi alcançado.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>O volume que contém %1 não está mais disponível: %Ln arquivo não foi alcançado.</numerusform>
            <numerusform>O volume que contém %1 não está mais disponível: %Ln arquivos não foram alcançados.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>mantido como %1: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 foi criado e não pôde ser removido</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>alterado desde a renomeação</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Renomeação simples por nome e número</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Localizar e substituir nos nomes selecionados</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Alterar maiúsculas/minúsculas dos nomes selecionados</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Renomear extensões de arquivo</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Desfazer a última renomeação</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Fechar este menu</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Selecione o(s) arquivo(s) para a ação escolhida.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Selecione o(s) arquivo(s) que deseja excluir.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>Tem certeza de que deseja excluir os arquivos selecionados?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>O volume que contém %1 não está mais disponível.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Desfazer a última renomeação (1 arquivo em %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Desfazer a última renomeação (%Ln arquivo em %1)</numerusform>
            <numerusform>Desfazer a última renomeação (%Ln arquivos em %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>O registro %1 continha entradas incoerentes; elas foram ignoradas.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 de %L3 arquivos</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Digite um número entre %1 e %2</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>已忽略以下路径：%1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>驱动器</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>选择所有文件</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>取消选择所有文件</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全不选</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>反转当前的文件选择</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>反选</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>重命名所选文件</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>操作...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>删除所选文件</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>删除文件</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>更改所选文件名的大小写</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>将所选文件名转换为：</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>大写</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>小写</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>部分文件扩展名无法更改</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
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
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>更改文件扩展名</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>已选文件：</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>输入新的文件扩展名（格式：.ext，包括点）：</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>预览：</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>预览重命名结果</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>关闭此窗口</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>重命名属性</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>已选文件：</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>输入要重命名文件的基本名称（留空则仅编号）：</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>选择添加到文件名中的起始编号（计数器）：</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>前导零</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>预览：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>将所有设置恢复为默认值</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>预览重命名结果</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>关闭此窗口</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>替换属性</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>已选文件：</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>在文件名中查找此文本：</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>替换为此文本：</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>预览：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>将所有设置恢复为默认值</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>预览重命名结果</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>关闭此窗口</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>文件夹 %1 已被移动或替换；未做任何更改。</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>正在重命名</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>正在删除</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>无法写入日志 %1：重新启动后将无法撤销这批更改。</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>重命名被中断</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>%2 中 %1 个文件的重命名在 %3 个文件后被中断。</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>否(&amp;N)</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>不变</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>原名称</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>新名称</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>已存在</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>会有两个文件使用此名称</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>无效的文件名</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>名称过长</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>已不存在</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>不允许</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>被文件系统拒绝</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>以临时名称保留：其名称在此期间已被占用</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>在轮到它之前已停止</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>部分文件扩展名无法更改</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>部分文件无法重命名</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>操作已停止：1 个文件保持原样。</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>无法删除文件 %1<byte value="xd"/>
是否继续处理下一个文件？</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>操作已停止：%Ln 个文件保持原样。</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>将成为隐藏文件</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>磁盘已满</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>磁盘为只读</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>卷已不可用</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>其名称在此期间已被占用</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>包含 %1 的卷已变为只读。</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>包含 %1 的卷已变为只读：1 个文件未处理。</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>包含 %1 的卷已变为只读：%Ln 个文件未处理。</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>包含 %1 的卷已不可用。</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>包含 %1 的卷已不可用：1 个文件未处理。</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>包含 %1 的卷已不可用：%Ln 个文件未处理。</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>保留为 %1：%2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>已创建 %1，但无法删除</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>重命名后已被更改</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>按名称和编号简单重命名</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>在所选文件名中查找和替换</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>更改所选文件名的大小写</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>更改文件扩展名</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>撤销上次重命名</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>关闭此菜单</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>请为所选操作选择文件。</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>请选择要删除的文件。</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>确定要删除所选文件吗？</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>包含 %1 的卷已不可用。</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>撤销上次重命名（%1 中的 1 个文件）</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>撤销上次重命名（%1 中的 %Ln 个文件）</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>日志 %1 中有不一致的记录，已将其忽略。</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1：%L2 / %L3 个文件</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>请输入 %1 到 %2 之间的数字</translation>
    </message>
</context>
</TS>

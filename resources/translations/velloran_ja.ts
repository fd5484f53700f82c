<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>次のパスは除外されました: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>ドライブ</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>フォルダー</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>すべてのファイルを選択</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>すべてのファイルの選択を解除</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>選択解除</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>現在のファイル選択を反転</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>選択を反転</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>選択したファイルの名前を変更</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>操作...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>選択したファイルを削除</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>ファイルを削除</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>選択したファイル名の大文字/小文字を変更</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>選択したファイル名の変換先：</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>大文字</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>小文字</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>一部のファイル拡張子を変更できませんでした</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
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
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>拡張子の変更</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>選択したファイル数：</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>新しい拡張子（形式: .ext、ドットを含む）：</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>プレビュー：</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>名前の変更結果をプレビュー</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>このウィンドウを閉じる</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>名前の変更のプロパティ</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>選択したファイル数：</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>名前を変更するファイルの基本名（空欄にすると番号のみ）：</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>ファイル名に付ける開始番号（カウンター）：</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>ゼロ埋め</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>プレビュー：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>すべての設定を既定値に戻す</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>名前の変更結果をプレビュー</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>名前を変更</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>このウィンドウを閉じる</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>置換のプロパティ</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>選択したファイル数：</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>ファイル名から検索する文字列：</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>置換後の文字列：</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>プレビュー：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>すべての設定を既定値に戻す</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>名前の変更結果をプレビュー</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置換</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>このウィンドウを閉じる</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>フォルダー %1 は移動されたか置き換えられました。何も変更されていません。</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>名前を変更中</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>削除中</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>記録 %1 に書き込めません: このまとめての変更は再起動後に元に戻せません。</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>中断された名前の変更</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>%2 の %1 個のファイルの名前の変更は %3 個のファイルの後で中断されました。</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>そのままにする</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 に書き込めません</translation>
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
        <translation>エラー</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>はい(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>いいえ(&amp;N)</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>変更なし</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>元の名前</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>新しい名前</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>既に存在します</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>2 つのファイルが同じ名前になります</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>無効なファイル名です</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>名前が長すぎます</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>既に存在しません</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>許可されていません</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>ファイルシステムに拒否されました</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>一時的な名前で保持されています: その間に名前が使用されました</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>順番が来る前に停止しました</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>一部のファイル拡張子を変更できませんでした</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>一部のファイルの名前を変更できませんでした</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>処理が中止されました: 1 個のファイルはそのままです。</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>ファイル %1 を削除できません<byte value="xd"/>
次のファイルに進みますか？</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>処理が中止されました: %Ln 個のファイルはそのままです。</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>隠しファイルになります</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>ディスクがいっぱいです</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>ディスクは読み取り専用です</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>ボリュームは利用できなくなりました</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>その間に名前が使用されました</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>%1 を含むボリュームが読み取り専用になりました。</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>%1 を含むボリュームが読み取り専用になりました: 1 個のファイルは処理されませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>%1 を含むボリュームが読み取り専用になりました: %Ln 個のファイルは処理されませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>%1 を含むボリュームは利用できなくなりました。</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>%1 を含むボリュームは利用できなくなりました: 1 個のファイルは処理されませんでした。</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>%1 を含むボリュームは利用できなくなりました: %Ln 個のファイルは処理されませんでした。</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>一時的な名前 %1 で保持: %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 が作成され、削除できませんでした</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>名前の変更の後に変更されました</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>名前と番号による簡単な名前の変更</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>選択したファイル名の検索と置換</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>選択したファイル名の大文字/小文字を変更</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>ファイル拡張子の変更</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>最後の名前の変更を元に戻す</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>このメニューを閉じる</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>選択した操作の対象ファイルを選択してください。</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>削除するファイルを選択してください。</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>選択したファイルを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>%1 を含むボリュームは利用できなくなりました。</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>最後の名前の変更を元に戻す (%1 の 1 個のファイル)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>最後の名前の変更を元に戻す (%1 の %Ln 個のファイル)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>記録 %1 に整合しない項目があったため、それらは無視されました。</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1: %L2 / %L3 個のファイル</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>%1 から %2 までの数値を入力してください</translation>
    </message>
</context>
</TS>

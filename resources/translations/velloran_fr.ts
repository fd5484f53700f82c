<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CommandLine</name>
    <message>
        <source>These paths were left out: %1</source>
        <translation>Ces chemins ont été ignorés : %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Drives</source>
        <translation>Lecteurs</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>Select All Files</source>
        <translation>Sélectionner tous les fichiers</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Deselect All Files</source>
        <translation>Désélectionner tous les fichiers</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>Tout désélectionner</translation>
    </message>
    <message>
        <source>Invert the Current File Selection</source>
        <translation>Inverser la sélection de fichiers actuelle</translation>
    </message>
    <message>
        <source>Invert</source>
        <translation>Inverser</translation>
    </message>
    <message>
        <source>Rename the Selected Files</source>
        <translation>Renommer les fichiers sélectionnés</translation>
    </message>
    <message>
        <source>Actions...</source>
        <translation>Actions...</translation>
    </message>
    <message>
        <source>Delete the Selected Files</source>
        <translation>Supprimer les fichiers sélectionnés</translation>
    </message>
    <message>
        <source>Delete Files</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>Tchangecasefrm</name>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Changer la casse des noms sélectionnés</translation>
    </message>
    <message>
        <source>Change Case of Selected Files to:</source>
        <translation>Convertir les noms sélectionnés en :</translation>
    </message>
    <message>
        <source>Uppercase</source>
        <translation>Majuscules</translation>
    </message>
    <message>
        <source>Lowercase</source>
        <translation>Minuscules</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Terrorfrm</name>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Certaines extensions de fichier n&apos;ont pas pu être renommées</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Trenameextensionfrm</name>
    <message>
        <source>Rename File Extension</source>
        <translation>Renommer l&apos;extension de fichier</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Fichiers sélectionnés :</translation>
    </message>
    <message>
        <source>Enter the new file extension (format: .ext, including dot):</source>
        <translation>Saisissez la nouvelle extension (format : .ext, point compris) :</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Aperçu :</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Afficher un aperçu du résultat</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Fermer cette fenêtre</translation>
    </message>
</context>
<context>
    <name>Trenamefrm</name>
    <message>
        <source>Rename Properties</source>
        <translation>Propriétés du renommage</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Fichiers sélectionnés :</translation>
    </message>
    <message>
        <source>Enter the base name for the files to rename (leave empty for numbering only):</source>
        <translation>Saisissez le nom de base des fichiers à renommer (laissez vide pour numéroter seulement) :</translation>
    </message>
    <message>
        <source>Select the starting number added to the filename (counter):</source>
        <translation>Choisissez le numéro de départ ajouté au nom de fichier (compteur) :</translation>
    </message>
    <message>
        <source>Leading Zeroes</source>
        <translation>Zéros initiaux</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Aperçu :</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Rétablir tous les réglages par défaut</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Afficher un aperçu du résultat</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Fermer cette fenêtre</translation>
    </message>
</context>
<context>
    <name>Treplacefrm</name>
    <message>
        <source>Replace Properties</source>
        <translation>Propriétés du remplacement</translation>
    </message>
    <message>
        <source>Selected Files:</source>
        <translation>Fichiers sélectionnés :</translation>
    </message>
    <message>
        <source>Search for this text in the filename:</source>
        <translation>Rechercher ce texte dans le nom de fichier :</translation>
    </message>
    <message>
        <source>Replace with this text:</source>
        <translation>Remplacer par ce texte :</translation>
    </message>
    <message>
        <source>Preview:</source>
        <translation>Aperçu :</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Reset all settings to default</source>
        <translation>Rétablir tous les réglages par défaut</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Preview the rename result</source>
        <translation>Afficher un aperçu du résultat</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Close this Window</source>
        <translation>Fermer cette fenêtre</translation>
    </message>
</context>
<context>
    <name>velloran::BatchSession</name>
    <message>
        <source>The folder %1 was moved or replaced; nothing was changed.</source>
        <translation>Le dossier %1 a été déplacé ou remplacé ; rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>Renaming</source>
        <translation>Renommage</translation>
    </message>
    <message>
        <source>Deleting</source>
        <translation>Suppression</translation>
    </message>
    <message>
        <source>The journal %1 cannot be written: this batch cannot be undone after a restart.</source>
        <translation>Impossible d&apos;écrire le journal %1 : ce lot ne pourra pas être annulé après un redémarrage.</translation>
    </message>
    <message>
        <source>Interrupted Rename</source>
        <translation>Renommage interrompu</translation>
    </message>
    <message>
        <source>A rename of %1 files in %2 was interrupted after %3 files.</source>
        <translation>Le renommage de %1 fichiers dans %2 a été interrompu après %3 fichiers.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
</context>
<context>
    <name>velloran::IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
</context>
<context>
    <name>velloran::Messages</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
</context>
<context>
    <name>velloran::PreviewModel</name>
    <message>
        <source>unchanged</source>
        <translation>inchangé</translation>
    </message>
    <message>
        <source>Original Name</source>
        <translation>Nom d&apos;origine</translation>
    </message>
    <message>
        <source>New Name</source>
        <translation>Nouveau nom</translation>
    </message>
</context>
<context>
    <name>velloran::Report</name>
    <message>
        <source>already exists</source>
        <translation>existe déjà</translation>
    </message>
    <message>
        <source>two files would get this name</source>
        <translation>deux fichiers recevraient ce nom</translation>
    </message>
    <message>
        <source>not a valid file name</source>
        <translation>nom de fichier non valide</translation>
    </message>
    <message>
        <source>name too long</source>
        <translation>nom trop long</translation>
    </message>
    <message>
        <source>no longer there</source>
        <translation>n&apos;existe plus</translation>
    </message>
    <message>
        <source>not allowed</source>
        <translation>non autorisé</translation>
    </message>
    <message>
        <source>refused by the file system</source>
        <translation>refusé par le système de fichiers</translation>
    </message>
    <message>
        <source>kept under a temporary name: its name was taken meanwhile</source>
        <translation>conservé sous un nom temporaire : son nom a été pris entre-temps</translation>
    </message>
    <message>
        <source>stopped before its turn</source>
        <translation>arrêté avant son tour</translation>
    </message>
    <message>
        <source>Some file extensions could not be renamed</source>
        <translation>Certaines extensions de fichier n&apos;ont pas pu être renommées</translation>
    </message>
    <message>
        <source>Some files could not be renamed</source>
        <translation>Certains fichiers n&apos;ont pas pu être renommés</translation>
    </message>
    <message>
        <source>The run was stopped: 1 file was left as it was.</source>
        <translation>L&apos;opération a été arrêtée : 1 fichier est resté inchangé.</translation>
    </message>
    <message>
        <source>Unable to delete file %1<byte value="xd"/>
Do you want to continue with the next file?</source>
        <translation>Impossible de supprimer le fichier %1<byte value="xd"/>
Voulez-vous continuer avec le fichier suivant ?</translation>
    </message>
    <message numerus="yes">
        <source>The run was stopped: %Ln files were left as they were.</source>
        <translation>
            <numerusform>L&apos;opération a été arrêtée : %Ln fichier est resté inchangé.</numerusform>
            <numerusform>L&apos;opération a été arrêtée : %Ln fichiers sont restés inchangés.</numerusform>
        </translation>
    </message>
    <message>
        <source>would become a hidden file</source>
        <translation>deviendrait un fichier caché</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>le disque est plein</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>le disque est en lecture seule</translation>
    </message>
    <message>
        <source>the volume is no longer available</source>
        <translation>le volume n&apos;est plus disponible</translation>
    </message>
    <message>
        <source>its name was taken meanwhile</source>
        <translation>son nom a été pris entre-temps</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only.</source>
        <translation>Le volume contenant %1 est passé en lecture seule.</translation>
    </message>
    <message>
        <source>The volume holding %1 became read-only: 1 file was not reached.</source>
        <translation>Le volume contenant %1 est passé en lecture seule : 1 fichier n&apos;a pas été atteint.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 became read-only: %Ln files were not reached.</source>
        <translation>
            <numerusform>Le volume contenant %1 est passé en lecture seule : %Ln fichier n&apos;a pas été atteint.</numerusform>
            <numerusform>Le volume contenant %1 est passé en lecture seule : %Ln fichiers n&apos;ont pas été atteints.</numerusform>
        </translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Le volume contenant %1 n&apos;est plus disponible.</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available: 1 file was not reached.</source>
        <translation>Le volume contenant %1 n&apos;est plus disponible : 1 fichier n&apos;a pas été atteint.</translation>
    </message>
    <message numerus="yes">
        <source>The volume holding %1 is no longer available: %Ln files were not reached.</source>
        <translation>
            <numerusform>Le volume contenant %1 n&apos;est plus disponible : %Ln fichier n&apos;a pas été atteint.</numerusform>
            <numerusform>Le volume contenant %1 n&apos;est plus disponible : %Ln fichiers n&apos;ont pas été atteints.</numerusform>
        </translation>
    </message>
    <message>
        <source>kept as %1: %2</source>
        <translation>conservé sous le nom %1 : %2</translation>
    </message>
    <message>
        <source>%1 was made and could not be removed</source>
        <translation>%1 a été créé et n&apos;a pas pu être supprimé</translation>
    </message>
    <message>
        <source>changed since the rename</source>
        <translation>modifié depuis le renommage</translation>
    </message>
</context>
<context>
    <name>velloran::TForm1</name>
    <message>
        <source>Simple Rename by Name and Number</source>
        <translation>Renommage simple par nom et numéro</translation>
    </message>
    <message>
        <source>Search and Replace in Selected Filenames</source>
        <translation>Rechercher et remplacer dans les noms sélectionnés</translation>
    </message>
    <message>
        <source>Change Case of Selected Filenames</source>
        <translation>Changer la casse des noms sélectionnés</translation>
    </message>
    <message>
        <source>Rename File Extensions</source>
        <translation>Renommer les extensions de fichier</translation>
    </message>
    <message>
        <source>Undo Last Rename</source>
        <translation>Annuler le dernier renommage</translation>
    </message>
    <message>
        <source>Close this menu</source>
        <translation>Fermer ce menu</translation>
    </message>
    <message>
        <source>Please select the file(s) for the selected action.</source>
        <translation>Veuillez sélectionner le ou les fichiers pour l&apos;action choisie.</translation>
    </message>
    <message>
        <source>Please select the file(s) you want to delete.</source>
        <translation>Veuillez sélectionner le ou les fichiers à supprimer.</translation>
    </message>
    <message>
        <source>Are you really sure about deleting the selected files?</source>
        <translation>Voulez-vous vraiment supprimer les fichiers sélectionnés ?</translation>
    </message>
    <message>
        <source>The volume holding %1 is no longer available.</source>
        <translation>Le volume contenant %1 n&apos;est plus disponible.</translation>
    </message>
    <message>
        <source>Undo Last Rename (1 file in %1)</source>
        <translation>Annuler le dernier renommage (1 fichier dans %1)</translation>
    </message>
    <message numerus="yes">
        <source>Undo Last Rename (%Ln files in %1)</source>
        <translation>
            <numerusform>Annuler le dernier renommage (%Ln fichier dans %1)</numerusform>
            <numerusform>Annuler le dernier renommage (%Ln fichiers dans %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>The journal %1 held records that do not hold together; they were left out.</source>
        <translation>Le journal %1 contenait des enregistrements incohérents ; ils ont été ignorés.</translation>
    </message>
</context>
<context>
    <name>velloran::Tprogressfrm</name>
    <message>
        <source>%1 %L2 of %L3 files</source>
        <translation>%1 : %L2 sur %L3 fichiers</translation>
    </message>
</context>
<context>
    <name>velloran::Trenamefrm</name>
    <message>
        <source>Please enter a number between %1 and %2</source>
        <translation>Veuillez saisir un nombre entre %1 et %2</translation>
    </message>
</context>
</TS>

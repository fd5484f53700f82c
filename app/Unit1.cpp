// The main window.
#include "app/Unit1.h"

#include "app/settingslocation.h"
#include "operations/changecase.h"
#include "operations/error.h"
#include "operations/renameextension.h"
#include "operations/replace.h"
#include "platform/inifile.h"
#include "platform/messages.h"
#include "platform/windowframe.h"
#include "rules/fileservice.h"
#include "rules/names.h"
#include "rules/newnames.h"
#include "rules/renameplan.h"
#include "ui_Unit1.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QShortcut>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace velloran {

namespace {

const QString kSection = QStringLiteral("Rename");

// The hourglass for the length of an action's file work.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The outer size the window may not be shrunk below, title bar and borders included.
constexpr QSize kMinimumOuterSize(750, 550);
constexpr QSize kDesignClientSize(734, 514);
// Until the window manager has framed the window, assume a frame that makes the designed client
// area exactly the minimum.
constexpr QMargins kDesignFrame(8, 28, 8, 8);

}  // namespace

QPoint PlaceInWorkArea(const QRect& workArea, const QSize& outerSize) {
  const auto place = [](int start, int extent, int size) {
    return extent < size ? 0 : start + (extent - size) / 2;
  };
  return {place(workArea.left(), workArea.width(), outerSize.width()),
          place(workArea.top(), workArea.height(), outerSize.height())};
}

QRect StartingGeometry(const QRect& workArea, const QMargins& frame) {
  const QSize frameSize = FrameSize(frame);
  const QSize client = kDesignClientSize.expandedTo(kMinimumOuterSize - frameSize);
  const QPoint outer = PlaceInWorkArea(workArea, client + frameSize);
  return {outer + QPoint(frame.left(), frame.top()), client};
}

QByteArray SettingsPathFor(const QByteArray& executablePath) {
  // Without the executable's path there is no place beside it, and never the current folder.
  return executablePath.isEmpty() ? QByteArray() : ChangeFileExt(executablePath, ".ini");
}

QByteArray ExecutablePath() {
  QByteArray path(4096, Qt::Uninitialized);
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (length < path.size()) return path.left(length);
    path.resize(path.size() * 2);
  }
}

QIcon ApplicationIcon() { return QIcon(QStringLiteral(":/velloran/velloran.svg")); }

TForm1::TForm1(QByteArray settingsPath, const VersionInfo& version, const QByteArray& startFolder,
               QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), renamepopup_(new QMenu(this)),
      settingsPath_(std::move(settingsPath)), frame_(kDesignFrame) {
  ui_->setupUi(this);
  ui_->Splitter1->setStretchFactor(0, 0);
  ui_->Splitter1->setStretchFactor(1, 1);
  // The volume and folder names must not widen the left side past its 210 pixels.
  ui_->drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ui_->drives->setMinimumContentsLength(4);
  ui_->Panel2->setMinimumWidth(40);
  ui_->Splitter1->setSizes({210, width() - 210 - ui_->Splitter1->handleWidth()});
  setMinimumSize(kMinimumOuterSize - FrameSize(kDesignFrame));
  buildMenu();

  connect(ui_->btnselectall, &QPushButton::clicked, this, &TForm1::SelectAllClick);
  connect(ui_->btnselectnone, &QPushButton::clicked, this, &TForm1::SelectNoneClick);
  connect(ui_->btninvertselection, &QPushButton::clicked, this, &TForm1::InvertSelectionClick);
  connect(ui_->btndelete, &QPushButton::clicked, this, &TForm1::btndeleteClick);
  connect(ui_->btnexit, &QPushButton::clicked, this, &TForm1::btnexitClick);
  // "Actions..." reacts to a press of any mouse button and to nothing else.
  ui_->btnrename->installEventFilter(this);

  connect(ui_->drives, &DriveBox::driveChosen, ui_->folders, &FolderList::setDirectory);
  connect(ui_->drives, &DriveBox::driveChosen, ui_->files, &FileList::setDirectory);
  connect(ui_->folders, &FolderList::directoryOpened, this, [this](const QByteArray& folder) {
    ui_->drives->setCurrentFolder(folder);
    ui_->files->setDirectory(folder);
    ForgetUndo();
  });
  connect(ui_->drives, &DriveBox::driveChosen, this, &TForm1::ForgetUndo);
  openFolder(startFolder);

  FormCreate(version);
}

TForm1::~TForm1() = default;

FileList& TForm1::fileList() { return *ui_->files; }

void TForm1::openFolder(const QByteArray& folder) {
  ui_->folders->setDirectory(folder);
  ui_->drives->setCurrentFolder(folder);
  ui_->files->setDirectory(folder);
}

void TForm1::buildMenu() {
  renamepopup_->setObjectName(QStringLiteral("renamepopup"));
  const auto add = [this](const char* name, const QString& caption, void (TForm1::*handler)()) {
    QAction* action = renamepopup_->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
  };
  add("SimpleRenamebyNameand1", QStringLiteral("Simple Rename by Name and Number"),
      &TForm1::btnrenameClick);
  add("SearchandReplaceinSelectedFilenames1",
      QStringLiteral("Search and Replace in Selected Filenames"), &TForm1::btnsearchreplaceclick);
  add("ChangeCaseofSelectedFiles1", QStringLiteral("Change Case of Selected Filenames"),
      &TForm1::btnchangecaseclick);
  add("RenameFileExtensions1", QStringLiteral("Rename File Extensions"),
      &TForm1::RenameFileExtensions1Click);
  add("UndoLastRename1", QStringLiteral("Undo Last Rename"), &TForm1::UndoLastRenameClick);
  undoAction_ = renamepopup_->actions().constLast();
  undoAction_->setEnabled(false);
  // Ctrl+Z in the main window does what the item does, and nothing while it is disabled. The
  // menu does not show the key: the wider menu would no longer open where it belongs on a
  // small screen.
  auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  undoKey->setObjectName(QStringLiteral("undoKey"));
  connect(undoKey, &QShortcut::activated, this, &TForm1::UndoLastRenameClick);
  renamepopup_->addSeparator()->setObjectName(QStringLiteral("N1"));
  add("Closethismenu1", QStringLiteral("Close this menu"), nullptr);
}

void TForm1::FormCreate(const VersionInfo& version) {
  placeInWorkArea();
  // The window manager's frame is known once the window is on screen: place it again by that.
  WhenFrameKnown(this, [this](const QMargins& frame) {
    frame_ = frame;
    frameKnown_ = true;
    placeInWorkArea();
    WMGetMinMaxInfo();
  });
  setWindowTitle(BuildCaption(version));
  settings_ = RenameSettings{};
  GetSettings();
}

void TForm1::placeInWorkArea() {
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  PlaceWindow(*this, StartingGeometry(screen->availableGeometry(), frame_), frame_);
}

void TForm1::FormResize() {
  const int panelWidth = ui_->Panel1->width();
  QPushButton* exit = ui_->btnexit;
  exit->move(panelWidth - exit->width() - 4, exit->y());
  // Each button is placed left of its right-hand neighbour, by its own width and a gap.
  const struct {
    QPushButton* button;
    QPushButton* neighbour;
    int gap;
  } row[] = {
      {ui_->btndelete, ui_->btnexit, 13},
      {ui_->btnrename, ui_->btndelete, 13},
      {ui_->btninvertselection, ui_->btnrename, 13},
      {ui_->btnselectnone, ui_->btninvertselection, 2},
      {ui_->btnselectall, ui_->btnselectnone, 2},
  };
  for (const auto& place : row)
    place.button->move(place.neighbour->x() - place.button->width() - place.gap,
                       place.button->y());
}

void TForm1::WMGetMinMaxInfo() {
  // Before the window manager has framed the window it reports no frame; the designed one
  // stands in until then.
  if (frameKnown_) frame_ = FrameMargins(*this);
  setMinimumSize(kMinimumOuterSize - FrameSize(frame_));
}

void TForm1::btnexitClick() { close(); }

void TForm1::FormCloseQuery() { SaveSettings(); }

void TForm1::SelectAllClick() { ui_->files->SelectAll(); }

void TForm1::SelectNoneClick() { ui_->files->SelectNone(); }

void TForm1::InvertSelectionClick() { ui_->files->InvertSelection(); }

void TForm1::btnrenameMouseDown() {
  // A batch's files are no longer selected once it has run, so while it can be undone the menu
  // opens without a selection too, its four actions disabled until files are selected.
  const bool selected = ui_->files->GetSelCount() > 0;
  if (!selected && !undoAction_->isEnabled()) {
    MessageDlg(this, BoxKind::Warning,
               QStringLiteral("Please select the file(s) for the selected action."),
               BoxButtons::Ok);
    return;
  }
  for (QAction* action : renamepopup_->actions()) {
    if (action == undoAction_) break;
    action->setEnabled(selected);
  }
  renamepopup_->popup(ui_->btnrename->mapToGlobal(QPoint(0, ui_->btnrename->height())));
}

bool TForm1::FolderStillListed() {
  const FileList& files = *ui_->files;
  if (files.HeldFolder().IsAt(files.Directory())) return true;
  const QByteArray directory = files.Directory();
  ShowFolderMoved();
  openFolder(directory);
  return false;
}

void TForm1::ShowFolderMoved() {
  MessageDlg(this, BoxKind::Error,
             QStringLiteral("The folder %1 was moved or replaced; nothing was changed.")
                 .arg(DisplayName(ui_->files->Directory())),
             BoxButtons::Ok);
}

void TForm1::RenameSelected(const NewNameRule& rule, Report report) {
  if (!FolderStillListed()) return;
  const FileList& files = *ui_->files;
  // Whether a new name is taken is for the disk to say at the moment of each rename.
  RenamePlan plan = RenamePlan::Make(files.SelectedNames(), rule,
                                     FolderSnapshot::Limits(files.HeldFolder()));
  CarryOut(plan, report, true);
}

RenamePlan::Progress TForm1::RunStep(RunProgress& progress, qsizetype total) {
  return [this, &progress, total](qsizetype done) {
    if (hooks_.beforeFile && done < total) hooks_.beforeFile(done);
    return progress(done);
  };
}

void TForm1::CarryOut(RenamePlan& plan, Report report, bool undoable) {
  FileList& files = *ui_->files;
  Folder batchFolder = files.HeldFolder().Duplicate();
  {
    BusyCursor busy;
    RunProgress progress(this, QStringLiteral("Renaming"), plan.size(), hooks_.clock);
    activeRun_ = &progress;
    plan.Run(batchFolder, RunStep(progress, plan.size()));
    activeRun_ = nullptr;
    files.Refresh();
  }
  // The list now holds what the path leads to; a batch in another folder cannot be taken back
  // from here.
  if (undoable && plan.RenamedCount() > 0) {
    if (batchFolder.IsSameFolder(files.HeldFolder())) {
      lastBatch_ = plan;
      lastBatchFolder_ = std::move(batchFolder);
      undoAction_->setEnabled(true);
    } else {
      ForgetUndo();  // the batch before this one is no longer the last
    }
  }
  if (closeAfterRun_) {
    close();
    return;
  }
  if (plan.FailureCount() == 0) return;
  Terrorfrm window(this);
  if (report == Report::Failures)
    window.setWindowTitle(QStringLiteral("Some files could not be renamed"));
  window.FormInit(plan.ReportLines(files.Directory(), report == Report::Conflicts));
  window.exec();
}

void TForm1::ForgetUndo() {
  lastBatch_ = RenamePlan();
  lastBatchFolder_ = Folder();
  undoAction_->setEnabled(false);
}

void TForm1::UndoLastRenameClick() {
  if (!undoAction_->isEnabled()) return;
  RenamePlan back = lastBatch_.Reversed();
  const bool sameFolder = lastBatchFolder_.IsSameFolder(ui_->files->HeldFolder());
  ForgetUndo();
  if (!FolderStillListed()) return;
  // The list was re-read from a path that another folder has taken since the batch ran.
  if (!sameFolder) {
    ShowFolderMoved();
    return;
  }
  CarryOut(back, Report::Failures, false);
}

void TForm1::btnrenameClick() {
  bool confirmed;
  {
    Trenamefrm dialog(this, *ui_->files, settings_);
    dialog.Forminit();
    dialog.exec();
    confirmed = dialog.Confirmed();
  }
  if (!confirmed) return;
  // Counted in 64 bits: a start near the top of the 32-bit range keeps counting upward.
  RenameSelected(NumberingRule(NameBytes(settings_.BaseName), settings_.BaseNumber,
                               settings_.LeadingZeroes),
                 Report::Failures);
}

void TForm1::btnsearchreplaceclick() {
  bool confirmed;
  QByteArray search;
  QByteArray replacement;
  {
    Treplacefrm dialog(this, *ui_->files);
    dialog.Forminit();
    dialog.exec();
    confirmed = dialog.Confirmed();
    search = dialog.searchText();
    replacement = dialog.replacementText();
  }
  if (!confirmed) return;
  RenameSelected(ReplacingRule(search, replacement), Report::Failures);
}

void TForm1::btnchangecaseclick() {
  bool confirmed;
  bool toUpper;
  {
    Tchangecasefrm dialog(this);
    dialog.exec();
    confirmed = dialog.Confirmed();
    toUpper = dialog.upperCaseChosen();
  }
  if (!confirmed) return;
  // Only the file's own name changes case: the folders above it are told apart by case here.
  RenameSelected(CaseRule(toUpper), Report::Failures);
}

void TForm1::RenameFileExtensions1Click() {
  bool confirmed;
  QByteArray extension;
  {
    Trenameextensionfrm dialog(this, *ui_->files);
    dialog.Forminit();
    dialog.exec();
    confirmed = dialog.Confirmed();
    extension = dialog.extension();
  }
  if (!confirmed) return;
  RenameSelected(ExtensionRule(extension), Report::Conflicts);
}

void TForm1::btndeleteClick() {
  FileList& files = *ui_->files;
  if (files.GetSelCount() == 0) {
    MessageDlg(this, BoxKind::Information,
               QStringLiteral("Please select the file(s) you want to delete."), BoxButtons::Ok);
    return;
  }
  if (MessageDlg(this, BoxKind::Confirm,
                 QStringLiteral("Are you really sure about deleting the selected files?"),
                 BoxButtons::YesNo) != BoxAnswer::Yes)
    return;
  if (!FolderStillListed()) return;
  ForgetUndo();
  const QByteArray directory = files.Directory();
  const Folder folder = files.HeldFolder().Duplicate();
  const QList<int> selected = files.SelectedRows();
  RunProgress progress(this, QStringLiteral("Deleting"), selected.size(), hooks_.clock);
  activeRun_ = &progress;
  const RenamePlan::Progress step = RunStep(progress, selected.size());
  // From the last entry down, so the rows still to visit keep their indexes. Deleted entries
  // are taken out of the list together, and before any question, so the list shows the truth.
  QList<int> deleted;
  for (qsizetype k = selected.size() - 1; k >= 0; --k) {
    if (!step(selected.size() - 1 - k)) break;
    const int row = selected[k];
    const QByteArray name = files.Items(row);
    if (folder.Delete(name) == DeleteResult::Deleted) {
      deleted << row;
      continue;
    }
    files.DeleteEntries(deleted);
    deleted.clear();
    const QString question = QStringLiteral("Unable to delete file ") +
                             DisplayName(JoinPath(directory, name)) + QStringLiteral("\r\n") +
                             QStringLiteral("Do you want to continue with the next file?");
    if (MessageDlg(this, BoxKind::Error, question, BoxButtons::YesNo) != BoxAnswer::Yes) break;
  }
  activeRun_ = nullptr;
  files.DeleteEntries(deleted);
  if (closeAfterRun_) close();
}

void TForm1::GetSettings() {
  const IniFile ini(settingsPath_);
  settings_.BaseName = ini.ReadString(kSection, QStringLiteral("BaseName"), QString());
  settings_.BaseNumber = ini.ReadInteger(kSection, QStringLiteral("BaseNumber"), 1);
  settings_.LeadingZeroes = ini.ReadBool(kSection, QStringLiteral("LeadingZeroes"), false);
}

void TForm1::SaveSettings() {
  if (makesSettingsFolder_) MakeSettingsFolder(settingsPath_);
  // A line break cannot be kept in a one-line value, and no file can be given a name holding
  // one: a base name pasted with one is kept without it.
  QString baseName = settings_.BaseName;
  baseName.remove(u'\r').remove(u'\n');
  IniFile ini(settingsPath_);
  ini.WriteStrings(kSection,
                   {{QStringLiteral("BaseName"), baseName},
                    {QStringLiteral("BaseNumber"), QString::number(settings_.BaseNumber)},
                    {QStringLiteral("LeadingZeroes"),
                     settings_.LeadingZeroes ? QStringLiteral("1") : QStringLiteral("0")}});
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  WMGetMinMaxInfo();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  WMGetMinMaxInfo();
}

// A failed save is shown, and the window still closes: a program that can never be closed
// (its folder cannot be written) would be worse than settings not kept.
void TForm1::closeEvent(QCloseEvent* event) {
  // A run in progress stops after the file in hand; the window closes once it has.
  if (activeRun_ != nullptr) {
    activeRun_->Cancel();
    closeAfterRun_ = true;
    event->ignore();
    return;
  }
  closeAfterRun_ = false;
  try {
    FormCloseQuery();
  } catch (const std::exception& error) {
    ShowErrorBox(this, QString::fromStdString(error.what()));
  }
  event->accept();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->btnrename && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonDblClick)) {
    btnrenameMouseDown();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velloran

// The main window.
#include "app/Unit1.h"

#include "app/settings.h"
#include "dialogs/changecase.h"
#include "dialogs/rename.h"
#include "dialogs/renameextension.h"
#include "dialogs/replace.h"
#include "files/paths.h"
#include "names/names.h"
#include "ui_Unit1.h"
#include "widgets/filelist.h"
#include "widgets/messages.h"
#include "widgets/textfit.h"
#include "widgets/windowframe.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <climits>
#include <optional>

namespace velloran {

namespace {

// The outer size the window may not be shrunk below, title bar and borders included.
constexpr QSize kMinimumOuterSize(750, 550);
constexpr QSize kDesignClientSize(734, 514);
// Until the window manager has framed the window, assume a frame that makes the designed client
// area exactly the minimum.
constexpr QMargins kDesignFrame(8, 28, 8, 8);

// The arrow keys stop on disabled items too, as in the menus of other desktops, so that the first
// key pressed in the menu opened with nothing selected lands on a disabled action rather than on
// "Undo Last Rename", which would then run from Down and Enter alone.
class KeysStopOnDisabledItems : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

QPoint PlaceInWorkArea(const QRect& workArea, const QSize& outerSize) {
  const auto place = [](int start, int extent, int size) {
    return extent < size ? 0 : start + (extent - size) / 2;
  };
  return {place(workArea.left(), workArea.width(), outerSize.width()),
          place(workArea.top(), workArea.height(), outerSize.height())};
}

QRect StartingGeometry(const QRect& workArea, const QMargins& frame, int leastWidth) {
  const QSize frameSize = FrameSize(frame);
  QSize client = kDesignClientSize.expandedTo(kMinimumOuterSize - frameSize);
  client.setWidth(qMax(client.width(), qMin(leastWidth, workArea.width() - frameSize.width())));
  // On a work area smaller than the minimum, as large as the work area on that side.
  const QSize fits = MinimumOuterSize(workArea.size());
  if (fits.width() < kMinimumOuterSize.width()) client.setWidth(fits.width() - frameSize.width());
  if (fits.height() < kMinimumOuterSize.height())
    client.setHeight(fits.height() - frameSize.height());
  const QPoint outer = PlaceInWorkArea(workArea, client + frameSize);
  return {outer + QPoint(frame.left(), frame.top()), client};
}

QSize MinimumOuterSize(const QSize& workArea) { return kMinimumOuterSize.boundedTo(workArea); }

QIcon ApplicationIcon() { return QIcon(QStringLiteral(":/velloran/velloran.svg")); }

TForm1::TForm1(QByteArray settingsPath, const VersionInfo& version, const QByteArray& startFolder,
               QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::TForm1>()), renamepopup_(new QMenu(this)),
      settingsPath_(std::move(settingsPath)), frame_(kDesignFrame) {
  ui_->setupUi(this);
  session_ = new BatchSession(this, *ui_->files);
  session_->setJournal(std::make_shared<Journal>(JournalPathFor(settingsPath_)));
  ui_->Splitter1->setStretchFactor(0, 0);
  ui_->Splitter1->setStretchFactor(1, 1);
  // The volume and folder names must not widen the left side past its 210 pixels.
  ui_->drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  ui_->drives->setMinimumContentsLength(4);
  ui_->Panel2->setMinimumWidth(40);
  ui_->Splitter1->setSizes({210, width() - 210 - ui_->Splitter1->handleWidth()});
  setMinimumSize(kMinimumOuterSize - FrameSize(kDesignFrame));
  // From the right, as FormResize places them.
  for (QPushButton* button : {ui_->btnexit, ui_->btndelete, ui_->btnrename, ui_->btninvertselection,
                              ui_->btnselectnone, ui_->btnselectall})
    designButtons_.append({button, button->geometry()});
  designPanelHeight_ = ui_->Panel1->minimumHeight();
  buildMenu();

  connect(ui_->btnselectall, &QPushButton::clicked, this, &TForm1::SelectAllClick);
  connect(ui_->btnselectnone, &QPushButton::clicked, this, &TForm1::SelectNoneClick);
  connect(ui_->btninvertselection, &QPushButton::clicked, this, &TForm1::InvertSelectionClick);
  connect(ui_->btndelete, &QPushButton::clicked, this, &TForm1::btndeleteClick);
  connect(ui_->btnexit, &QPushButton::clicked, this, &TForm1::btnexitClick);
  // "Actions..." reacts to a press of any mouse button; it never sees the release, so a click
  // is the keyboard's Space or an assistive technology's press action.
  ui_->btnrename->installEventFilter(this);
  connect(ui_->btnrename, &QPushButton::clicked, this, &TForm1::btnrenameKeyDown);
  ui_->files->installEventFilter(this);

  connect(ui_->drives, &DriveBox::driveChosen, this, &TForm1::openFolder);
  connect(ui_->folders, &FolderList::directoryOpened, this, &TForm1::showFolder);
  connect(session_, &BatchSession::folderReplaced, this, &TForm1::openFolder);
  connect(ui_->files, &FileList::changedOnDisk, this, &TForm1::followDisk);
  auto* reloadKey = new QShortcut(QKeySequence(Qt::Key_F5), this);
  reloadKey->setObjectName(QStringLiteral("reloadKey"));
  connect(reloadKey, &QShortcut::activated, this, &TForm1::ReloadFolder);
  connect(session_, &BatchSession::volumeGone, this, &TForm1::leaveVanishedVolume);
  openFolder(startFolder);

  FormCreate(version);
  FitButtonsToTexts();
}

TForm1::~TForm1() = default;

FileList& TForm1::fileList() { return *ui_->files; }

void TForm1::openFolder(const QByteArray& folder) {
  ui_->folders->setDirectory(folder);
  showFolder(folder);
}

void TForm1::showFolder(const QByteArray& folder) {
  ui_->drives->setCurrentFolder(folder);
  ui_->files->setDirectory(folder);
}

void TForm1::setJournalPath(const QByteArray& path, bool makeFolder) {
  session_->setJournal(std::make_shared<Journal>(path, makeFolder));
}

void TForm1::updateUndoItem() {
  const qsizetype count = session_->UndoCount();
  undoAction_->setEnabled(count > 0);
  if (count == 0) {
    undoAction_->setText(tr("Undo Last Rename"));
    return;
  }
  // A long folder name would widen the menu past a small screen.
  constexpr qsizetype kLongestShown = 40;
  QString folder = session_->UndoFolderName();
  if (folder.size() > kLongestShown) folder = folder.left(kLongestShown - 1) + QChar(0x2026);
  undoAction_->setText(count == 1 ? tr("Undo Last Rename (1 file in %1)").arg(folder)
                                  : tr("Undo Last Rename (%Ln files in %1)", nullptr,
                                       static_cast<int>(qMin(count, qsizetype{INT_MAX})))
                                        .arg(folder));
}

void TForm1::checkJournal() {
  if (session_->journal().damaged())
    MessageDlg(this, BoxKind::Warning,
               tr("The journal %1 held records that do not hold together; they were left out.")
                   .arg(DisplayName(session_->journal().path())),
               BoxButtons::Ok);
  session_->SettleInterrupted();
}

void TForm1::leaveVanishedVolume(const QByteArray& folder) {
  // A copy: folder may be the file list's own, which the move changes.
  const QByteArray gone = CleanFolderPath(folder);
  // The nearest folder above that is still there; the folder's own path may lead to the empty
  // folder the volume was mounted on, which is not the folder the user saw.
  const QList<QByteArray> levels = PathLevels(gone);
  QByteArray above = "/";
  for (qsizetype i = levels.size() - 2; i >= 0; --i) {
    if (IsFolder(levels[i])) {
      above = levels[i];
      break;
    }
  }
  ui_->drives->refreshVolumes();  // the volume is no longer one to choose
  openFolder(above);
  MessageDlg(this, BoxKind::Warning,
             tr("The volume holding %1 is no longer available.").arg(DisplayName(gone)),
             BoxButtons::Ok);
}

void TForm1::buildMenu() {
  renamepopup_->setObjectName(QStringLiteral("renamepopup"));
  auto* keys = new KeysStopOnDisabledItems;
  keys->setParent(renamepopup_);
  renamepopup_->setStyle(keys);
  const auto add = [this](const char* name, const QString& caption, void (TForm1::*handler)()) {
    QAction* action = renamepopup_->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (handler != nullptr) connect(action, &QAction::triggered, this, handler);
  };
  add("SimpleRenamebyNameand1", tr("Simple Rename by Name and Number"), &TForm1::btnrenameClick);
  add("SearchandReplaceinSelectedFilenames1", tr("Search and Replace in Selected Filenames"),
      &TForm1::btnsearchreplaceclick);
  add("ChangeCaseofSelectedFiles1", tr("Change Case of Selected Filenames"),
      &TForm1::btnchangecaseclick);
  add("RenameFileExtensions1", tr("Rename File Extensions"), &TForm1::RenameFileExtensions1Click);
  add("UndoLastRename1", tr("Undo Last Rename"), &TForm1::UndoLastRenameClick);
  undoAction_ = renamepopup_->actions().constLast();
  updateUndoItem();
  connect(session_, &BatchSession::undoAvailable, this, &TForm1::updateUndoItem);
  // Ctrl+Z in the main window does what the item does, and nothing while it is disabled. The
  // menu does not show the key: the wider menu would no longer open where it belongs on a
  // small screen.
  auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  undoKey->setObjectName(QStringLiteral("undoKey"));
  connect(undoKey, &QShortcut::activated, this, &TForm1::UndoLastRenameClick);
  renamepopup_->addSeparator()->setObjectName(QStringLiteral("N1"));
  add("Closethismenu1", tr("Close this menu"), nullptr);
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
  PlaceWindow(*this, StartingGeometry(screen->availableGeometry(), frame_, ButtonRowWidth()),
              frame_);
}

int TForm1::ButtonRowWidth() const {
  // The buttons, the gaps between them, and 4 pixels at either end.
  int width = 4 + 13 * 3 + 2 * 2 + 4;
  for (const auto& [button, design] : designButtons_) width += button->width();
  return width;
}

void TForm1::FormResize() {
  const int panelWidth = ui_->Panel1->width();
  // Each button is placed left of its right-hand neighbour, by its own width and a gap, "Exit"
  // 4 pixels from the right edge. One that would reach past the left edge (a window narrowed to
  // a small screen, captions a font or language made wider) starts a line of its own above the
  // others, from the right again.
  const int gaps[] = {4, 13, 13, 13, 2, 2};
  QList<int> lefts;
  QList<int> lineOf;
  int lines = 1;
  int edge = panelWidth;
  bool lineEmpty = true;
  int tallest = 0;
  for (qsizetype i = 0; i < designButtons_.size(); ++i) {
    QPushButton* button = designButtons_[i].first;
    int left = edge - button->width() - (lineEmpty ? 4 : gaps[i]);
    if (left < 4 && !lineEmpty) {
      ++lines;
      left = panelWidth - button->width() - 4;
    }
    lefts << left;
    lineOf << lines - 1;
    edge = left;
    lineEmpty = false;
    tallest = qMax(tallest, button->height());
  }
  int designBottom = 0;
  int bottom = 0;
  for (qsizetype i = 0; i < designButtons_.size(); ++i) {
    const auto& [button, design] = designButtons_[i];
    const int top = design.top() + (lines - 1 - lineOf[i]) * (tallest + 5);
    button->move(lefts[i], top);
    designBottom = qMax(designBottom, design.top() + design.height());
    bottom = qMax(bottom, top + button->height());
  }
  // The panel keeps below its lowest button the room it was designed with.
  ui_->Panel1->setFixedHeight(designPanelHeight_ + bottom - designBottom);
}

void TForm1::WMGetMinMaxInfo() {
  // Before the window manager has framed the window it reports no frame; the designed one
  // stands in until then.
  if (frameKnown_) frame_ = FrameMargins(*this);
  const QScreen* screen = this->screen();
  const QSize workArea = screen != nullptr ? screen->availableGeometry().size()
                                           : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setMinimumSize(MinimumOuterSize(workArea) - FrameSize(frame_));
}

void TForm1::FitButtonsToTexts() {
  for (const auto& [button, design] : designButtons_) {
    const QSize room = TextRoom(*button, design.size());
    if (button->size() != room) button->resize(room);
  }
  QComboBox* drives = ui_->drives;
  drives->setFixedHeight(TextRoom(*drives, QSize(drives->width(), 22)).height());
  // A window too narrow for the row on one line starts again wider, as far as the work area
  // lets it; made narrower by hand, its row takes two lines.
  if (ButtonRowWidth() > width()) placeInWorkArea();
  FormResize();
}

void TForm1::btnexitClick() { close(); }

void TForm1::FormCloseQuery() { SaveSettings(); }

void TForm1::SelectAllClick() { ui_->files->SelectAll(); }

void TForm1::SelectNoneClick() { ui_->files->SelectNone(); }

void TForm1::InvertSelectionClick() { ui_->files->InvertSelection(); }

void TForm1::btnrenameMouseDown() { ShowActionsMenu(false); }

void TForm1::btnrenameKeyDown() { ShowActionsMenu(true); }

void TForm1::ShowActionsMenu(bool fromKeyboard) {
  // A batch's files are no longer selected once it has run, so while it can be undone the menu
  // opens without a selection too, its four actions disabled until files are selected.
  const bool selected = ui_->files->GetSelCount() > 0;
  if (!selected && !session_->CanUndo()) {
    MessageDlg(this, BoxKind::Warning, tr("Please select the file(s) for the selected action."),
               BoxButtons::Ok);
    return;
  }
  for (QAction* action : renamepopup_->actions()) {
    if (action == undoAction_) break;
    action->setEnabled(selected);
  }
  renamepopup_->popup(ui_->btnrename->mapToGlobal(QPoint(0, ui_->btnrename->height())));
  if (!fromKeyboard) return;
  // The first action, enabled or not: with nothing selected that is a disabled one, so that
  // Enter alone never runs "Undo Last Rename".
  for (QAction* action : renamepopup_->actions()) {
    if (!action->isSeparator()) {
      renamepopup_->setActiveAction(action);
      break;
    }
  }
}

template <class Dialog, class... Arguments>
void TForm1::RunOperation(ReportStyle style, Arguments&&... arguments) {
  std::optional<RenamePlan> plan;
  {
    Dialog dialog(this, *ui_->files, std::forward<Arguments>(arguments)...);
    if constexpr (requires { dialog.Forminit(); }) dialog.Forminit();
    dialog.exec();
    if (dialog.Confirmed()) plan = dialog.Plan();
  }
  if (plan) session_->Rename(std::move(*plan), style);
}

void TForm1::UndoLastRenameClick() { session_->UndoLast(); }

void TForm1::ReloadFolder() {
  ui_->folders->Reload();
  ui_->files->Reload();
}

void TForm1::followDisk() {
  // The list may have been read meanwhile (after a run, or by F5).
  if (!ui_->files->ChangedSinceRead()) return;
  if (QApplication::activeModalWidget() != nullptr || session_->Running()) {
    if (!followPending_) {
      followPending_ = true;
      QTimer::singleShot(250, this, [this] {
        followPending_ = false;
        followDisk();
      });
    }
    return;
  }
  ReloadFolder();
}

void TForm1::btnrenameClick() { RunOperation<Trenamefrm>(ReportStyle::Failures, settings_); }

void TForm1::btnsearchreplaceclick() { RunOperation<Treplacefrm>(ReportStyle::Failures); }

void TForm1::btnchangecaseclick() { RunOperation<Tchangecasefrm>(ReportStyle::Failures); }

void TForm1::RenameFileExtensions1Click() {
  RunOperation<Trenameextensionfrm>(ReportStyle::Conflicts);
}

void TForm1::btndeleteClick() {
  FileList& files = *ui_->files;
  if (files.GetSelCount() == 0) {
    MessageDlg(this, BoxKind::Information, tr("Please select the file(s) you want to delete."),
               BoxButtons::Ok);
    return;
  }
  if (MessageDlg(this, BoxKind::Confirm,
                 tr("Are you really sure about deleting the selected files?"),
                 BoxButtons::YesNo) != BoxAnswer::Yes)
    return;
  session_->DeleteSelected();
}

void TForm1::GetSettings() { settings_ = LoadRenameSettings(settingsPath_); }

void TForm1::SaveSettings() { SaveRenameSettings(settingsPath_, settings_, makesSettingsFolder_); }

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  WMGetMinMaxInfo();
  if (!journalChecked_) {
    journalChecked_ = true;
    // Once the window is up, so that the boxes stand over it.
    QTimer::singleShot(0, this, &TForm1::checkJournal);
  }
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  WMGetMinMaxInfo();
}

// A failed save is shown, and the window still closes: a program that can never be closed
// (its folder cannot be written) would be worse than settings not kept.
void TForm1::closeEvent(QCloseEvent* event) {
  // A run in progress stops after the file in hand; the window closes once it has.
  if (session_->Running()) {
    session_->StopAndClose();
    event->ignore();
    return;
  }
  try {
    FormCloseQuery();
  } catch (const std::exception& error) {
    ShowErrorBox(this, QString::fromStdString(error.what()));
  }
  event->accept();
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A desktop that imposes its font does so once the window exists.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    QTimer::singleShot(0, this, &TForm1::FitButtonsToTexts);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == ui_->btnrename) {
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
      btnrenameMouseDown();
      return true;
    }
    if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        btnrenameKeyDown();
        return true;
      }
    }
  } else if (watched == ui_->files) {
    if (type == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Menu ||
          (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier)) {
        btnrenameKeyDown();
        return true;
      }
    }
    if (type == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
      btnrenameKeyDown();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velloran

/*
 * Carries a window from its queued start to its close, and a field's change from the typed text to
 * the redrawn values. Start and the step queued by showEvent run from the event loop; done stores
 * the settings only if Start got through. Change takes typed text, runs the step, draws the values
 * and tells the descendant, while showing_ and taking_ stop the signals this sets off from
 * starting it again. The reference handlers find the sender's entry in FieldMap and set the chosen
 * object through it.
 */
#include "shell/base/basewnd.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTreeView>

#include "lib/exception.h"
#include "lib/setup.h"
#include "lib/timefmt.h"
#include "opf/dm.h"
#include "opf/rowgone.h"
#include "shell/base/appcontext.h"
#include "shell/base/bodlg.h"
#include "shell/base/bopicker.h"
#include "shell/edits/clockedit.h"
#include "shell/edits/timeedit.h"
#include "shell/kit/treehelpers.h"

namespace qor {

using vix::lib::ISetupStore;

TFBaseWnd::TFBaseWnd(QString setupKey, QWidget* parent) : QDialog(parent), setupKey_(std::move(setupKey)) {
  // Queued because a virtual call made in the constructor would not reach a descendant's
  // InitWindow.
  QMetaObject::invokeMethod(this, &TFBaseWnd::Start, Qt::QueuedConnection);
}

TFBaseWnd::~TFBaseWnd() = default;

void TFBaseWnd::Start() {
  Guarded([this] {
    InitWindow();
    RestoreSettings();
    initialized_ = true;  // a window whose set-up failed stores nothing over its settings
  });
}

void TFBaseWnd::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  InstallCurrentRowGuards(this);
  // Queued behind the Start posted by the constructor, so the controls are set up by the time it
  // runs. Each step has its own Guarded: a failing AfterFirstShow does not keep KeyboardReady from
  // running.
  QMetaObject::invokeMethod(
      this,
      [this] {
        Guarded([this] { AfterFirstShow(); });
        if (!shownOnce_) {
          shownOnce_ = true;
          Guarded([this] { KeyboardReady(); });
        }
        // A window that took its first place and then grew (its layout, or AfterFirstShow
        // fitting its controls) is placed again at the size it shows at.
        if (firstPlaced_ && size() != *firstPlaced_) setGeometry(FirstBounds(Placement()));
        // Cleared so that a later show does not move a window the user has since resized.
        firstPlaced_.reset();
      },
      Qt::QueuedConnection);
}

void TFBaseWnd::done(int result) {
  // Stored while the window is still open, and guarded, so that a failing store cannot keep it
  // from closing.
  if (initialized_) Guarded([this] { StoreSettings(); });
  QDialog::done(result);
}

// Catches these two types only; any other exception passes through to the caller.
void TFBaseWnd::Guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const vix::opf::EOPFRowGoneError& e) {
    if (!e.Shown()) WindowQuestions().Error(e.message());
  } catch (const vix::Exception& e) {
    WindowQuestions().Error(e.message());
  }
}

void TFBaseWnd::GuardedDropping(const std::function<void()>& step,
                                const std::function<void(const vix::opf::IBaseBO& gone)>& drop) {
  Guarded([&] {
    try {
      step();
    } catch (const vix::Exception& e) {
      if (const vix::opf::IBaseBO gone = vix::opf::GoneObjectOf(e)) drop(gone);
      // Rethrows the original object with its own type, which the outer Guarded needs to tell a
      // row-gone error the user has already read.
      throw;
    }
  });
}

std::shared_ptr<ISetupStore> TFBaseWnd::GetWndSetupStore() const {
  const auto& provider = Session().SetupStoreProvider;
  std::shared_ptr<ISetupStore> root = provider ? provider() : nullptr;
  return root ? root->GetSubStore(GetSetupKey()) : nullptr;
}

void TFBaseWnd::RestoreSettings() {
  if (auto store = GetWndSetupStore()) LoadSettings(*store);
}

void TFBaseWnd::StoreSettings() {
  if (auto store = GetWndSetupStore()) SaveSettings(*store);
}

namespace {

// The window this one belongs to: its parent's window, else the active one.
QWidget* OwnerOf(const QWidget* w) {
  QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
  // A hidden parent window gives nullptr; the active window is not tried in its stead.
  return owner && owner != w && owner->isVisible() ? owner : nullptr;
}

// Works out the frame's width on each side: with the outer top at 100 and the client top at 130,
// the top margin is 30.
QMargins FrameOf(const QWidget* w) {
  const QRect outer = w->frameGeometry(), inner = w->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

}  // namespace

TWindowPlacement TFBaseWnd::Placement() const {
  QList<QRect> areas;
  // The primary screen leads the list; the loop below leaves it out so that it is not listed
  // twice.
  if (const QScreen* primary = QGuiApplication::primaryScreen()) areas << primary->availableGeometry();
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen != QGuiApplication::primaryScreen()) areas << screen->availableGeometry();
  // The window manager tells the frame once a window is shown: this one's, else its owner's.
  const QWidget* framed = isVisible() ? this : OwnerOf(this);
  const QMargins frame = framed ? FrameOf(framed) : QMargins();
  // Margins of zero on all sides mean no frame is known yet, and the default one stands in.
  return TWindowPlacement(areas, frame.isNull() ? TWindowPlacement::DefaultFrame : frame);
}

QRect TFBaseWnd::FirstBounds(const TWindowPlacement& placement) const {
  const QWidget* owner = OwnerOf(this);
  // The size the window will show at: the one it was given, else what its controls ask
  // for; its layout grows it to the controls' least size.
  const QSize shown =
      TWindowPlacement::FirstSize(testAttribute(Qt::WA_Resized) ? std::optional<QSize>(size()) : std::nullopt,
                                  sizeHint(), minimumSizeHint().expandedTo(minimumSize()), GrowsToAskedSize());
  return placement.FirstPlace(shown, owner ? std::optional<QRect>(owner->frameGeometry()) : std::nullopt);
}

void TFBaseWnd::LoadBounds(const ISetupStore& store) {
  const QString keys[] = {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"),
                          QStringLiteral("Height")};
  const TWindowPlacement placement = Placement();
  // All four values or none: one key that is missing or holds no integer sends the window to its
  // first place.
  for (const QString& key : keys)
    if (!(store.GetValueKinds(key) & vix::lib::svkInteger)) {
      setGeometry(FirstBounds(placement));
      // Read back rather than taken from the bounds asked for, since a minimum size can make the
      // window larger; showEvent compares with this.
      firstPlaced_ = size();
      boundsRestored_ = false;
      return;
    }
  // Drops a pending first place, else showEvent could move the window off its restored bounds.
  firstPlaced_.reset();
  boundsRestored_ = true;
  setGeometry(placement.Restore(QRect(store.GetInteger(keys[0], 0), store.GetInteger(keys[1], 0),
                                      store.GetInteger(keys[2], width()), store.GetInteger(keys[3], height()))));
}

void TFBaseWnd::SaveBounds(ISetupStore& store) const {
  // The client area, matching the setGeometry in LoadBounds. With the frame included, a 30 pixel
  // title bar would move the window up by 30 at each reopening.
  const QRect g = geometry();
  store.SetInteger(QStringLiteral("Left"), g.left());
  store.SetInteger(QStringLiteral("Top"), g.top());
  store.SetInteger(QStringLiteral("Width"), g.width());
  store.SetInteger(QStringLiteral("Height"), g.height());
}

QString TFBaseWnd::MinutesToText(int minutes) { return vix::lib::MinutesToText(minutes, Session().TimeFormat); }

QString TFBaseWnd::MinutesToClockText(int minutes) { return vix::lib::MinutesToText(minutes, vix::lib::tfTime); }

vix::opf::IOPF& TFBaseWnd::GetDataManager() {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("TFBaseWnd.GetDataManager: no data manager is set"));
  return *dm;
}

// -- TFBaseChildWnd

void TFBaseChildWnd::SetupTimeEdit(QLineEdit* edit) { new TTimeEditRules(edit); }

const TFieldMapAttribute& TFBaseChildWnd::AttributeOf(QObject* sender) const {
  const TFieldMapAttribute* a = FieldMap.Find(sender);
  if (!a)
    throw vix::Exception(QStringLiteral("Atribuudid defineerimata! ") + objectName() + QStringLiteral(": ") +
                         GetSetupKey());
  return *a;
}

void TFBaseChildWnd::TakeTyped() {
  // focusWidget answers this window's own focus child, even while another window is active.
  if (auto* clock = qobject_cast<TClockEdit*>(focusWidget())) clock->Commit();
}

void TFBaseChildWnd::TakeTypedOnce() {
  // A clock committed here reports its change, which comes through Change again.
  if (taking_) return;
  // Put back on an exception too; left at true, it would keep later changes from taking typed
  // text.
  const QScopedValueRollback taking(taking_, true);
  TakeTyped();
}

void TFBaseChildWnd::RefreshValues() {
  // Filling a field can emit its change signal, which lands in Change and returns there at once.
  // The rollback restores the earlier value, so a nested call leaves the outer drawing quiet.
  const QScopedValueRollback showing(showing_, true);
  ShowValues();
}

void TFBaseChildWnd::Change(const std::function<void()>& step) {
  if (showing_) return;
  Guarded([&] {
    TakeTypedOnce();
    step();
  });
  // Outside Guarded on purpose of order: it runs after a failed step as well, so the fields go
  // back to the values the window really holds.
  RefreshValues();
  ValuesChanged();
}

std::function<void()> TFBaseChildWnd::OnChange(std::function<void()> step) {
  // The handler holds a bare pointer to the window, so its connection must not outlive it.
  return [this, step = std::move(step)] { Change(step); };
}

void TFBaseChildWnd::KeyPress_SelectBO(QObject* sender, QChar key) {
  // Lets control characters such as Tab (9) and Enter (13) pass without opening the picker; blank
  // is 32.
  if (key < QLatin1Char(' ')) return;
  const TFieldMapAttribute& a = AttributeOf(sender);
  const vix::opf::IBaseBO current = a.GetCurrentValue();
  const vix::opf::IBaseBO disabled = a.GetDisabledBO();
  const vix::opf::IBaseBO chosen =
      PickBOFromList(a.GetBOList(GetDataManager()), QString(key).trimmed(), disabled, current);
  if (!chosen) return;
  TakeTypedOnce();
  a.SetValueBO(chosen);
  if (auto* edit = qobject_cast<QWidget*>(sender)) {
    // focusNextChild steps on from the focused widget, so the focus must first be back on the
    // edit.
    edit->setFocus();
    focusNextChild();
  }
}

void TFBaseChildWnd::KeyDown_SetNIL(QObject* sender, int key) {
  if (key != Qt::Key_Backspace && key != Qt::Key_Delete) return;
  // An edit without a declared field ignores the keys.
  if (const TFieldMapAttribute* a = FieldMap.Find(sender)) {
    TakeTypedOnce();
    a->SetValueBO(nullptr);
  }
}

void TFBaseChildWnd::CEBtnClick_SelectBO(QObject* sender, int buttonIndex) {
  // A blank passes the control character test and is trimmed to an empty search text.
  if (buttonIndex == 0) KeyPress_SelectBO(sender, QLatin1Char(' '));
  if (buttonIndex == 1) NewReferencedBO(sender);
}

void TFBaseChildWnd::NewReferencedBO(QObject* sender) {
  const TFieldMapAttribute& a = AttributeOf(sender);
  vix::opf::IBaseBO created;
  if (!AddNewBO(a.GetBOGUID(), created)) return;
  // Comes after the editor has succeeded, so a cancelled one leaves the typed text untaken.
  TakeTypedOnce();
  a.SetValueBO(created);
}

void TFBaseChildWnd::SetupTextAsHint(QAbstractItemView* view) { InstallTextAsHint(view); }
void TFBaseChildWnd::SetupHeaderClickSort(QTreeView* view) { InstallHeaderClickSort(view); }

void RejectModalWindows(const QWidget* keep) {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    auto* dlg = qobject_cast<QDialog*>(modal);
    if (!dlg || dlg == keep) break;
    dlg->reject();
    // Without this stop the loop would get the same window from activeModalWidget again and never
    // end.
    if (dlg->isVisible()) break;
  }
}

}  // namespace qor

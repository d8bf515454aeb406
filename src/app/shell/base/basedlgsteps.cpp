/*
 * Leads a dialog through the widgets of a stack, one page at a time, with the inherited OK action
 * as the forward button. A press on it ends in Finish on the last page and in GoNext before that.
 * Both steps let PageLeaving refuse, look for the nearest used page and have moveTo switch,
 * announce and focus it. UpdateStepActions then sets the buttons from the current page. Pages must
 * be in the stack before InitWindow runs here, or the first one gets no PageShown.
 */
#include "shell/base/basedlgsteps.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/kit/keyboardorder.h"
#include "shell/kit/treehelpers.h"
#include "shell/kit/waitcursor.h"

namespace qor {

TFBaseDlgStepsWnd::TFBaseDlgStepsWnd(QString setupKey, QWidget* parent)
    : TFBaseDlg2BtnWnd(std::move(setupKey), parent) {
  auto* layout = new QVBoxLayout(PnlClient);
  layout->setContentsMargins(0, 0, 0, 0);
  PnlHelp = new QFrame(PnlClient);
  PnlHelp->setObjectName(QStringLiteral("PnlHelp"));
  PnlHelp->setFixedHeight(41);
  PnlHelp->setAutoFillBackground(true);
  QPalette palette = PnlHelp->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
  PnlHelp->setPalette(palette);
  auto* helpLayout = new QVBoxLayout(PnlHelp);
  helpLayout->setContentsMargins(8, 3, 8, 3);  // two lines of help fit the panel's height
  TxtHelp = new QLabel(PnlHelp);
  TxtHelp->setObjectName(QStringLiteral("TxtHelp"));
  TxtHelp->setWordWrap(true);
  helpLayout->addWidget(TxtHelp);
  PCPages = new QStackedWidget(PnlClient);
  PCPages->setObjectName(QStringLiteral("PCPages"));
  layout->addWidget(PnlHelp);
  layout->addWidget(PCPages, 1);

  ActBack = new QAction(QStringLiteral("<< Tagasi"), this);
  addAction(ActBack);
  connect(ActBack, &QAction::triggered, this, [this] { Guarded([this] { ActBackExecute(); }); });
  BtnBack = AddButton(ActBack, BtnOK);  // "<< Tagasi", "Edasi >>", "Tühista" as desktop wizards
  BtnBack->setObjectName(QStringLiteral("BtnBack"));
  // Polls ten times a second, so a page's completeness needs no signal of its own; PageIsComplete
  // must therefore be quick and change nothing. Ticks before the first page is added do nothing.
  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, [this] { UpdateStepActions(); });
  timer->start(100);
}

int TFBaseDlgStepsWnd::AddPage(QWidget* page) { return PCPages->addWidget(page); }

QWidget* TFBaseDlgStepsWnd::AddNamedPage(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QLatin1String(name));
  AddPage(page);
  return page;
}

QWidget* TFBaseDlgStepsWnd::CurrentPage() const { return PCPages->currentWidget(); }

void TFBaseDlgStepsWnd::InitWindow() {
  TFBaseDlg2BtnWnd::InitWindow();
  if (PCPages->count() == 0) return;
  // Index 0 is shown without asking PageIsUsed.
  PCPages->setCurrentIndex(0);
  PageShown(CurrentPage(), true);
  UpdateStepActions();
}

void TFBaseDlgStepsWnd::Finish() { accept(); }
QString TFBaseDlgStepsWnd::GetPageHelp(QWidget*) { return {}; }
bool TFBaseDlgStepsWnd::PageIsComplete(QWidget*) { return true; }
bool TFBaseDlgStepsWnd::IsFirstPage(QWidget* page) { return PCPages->indexOf(page) == 0; }
// Judged by place alone: of four pages index 3 is the last, whatever PageIsUsed says of it.
bool TFBaseDlgStepsWnd::IsLastPage(QWidget* page) { return PCPages->indexOf(page) == PCPages->count() - 1; }
bool TFBaseDlgStepsWnd::PageIsUsed(QWidget*) { return true; }

// The end is tested before each move, so a skipped last page ends the walk too. With page 1 of
// 0..3 unused, page 0 leads to 2; with 3 unused, 2 leads to nullptr.
QWidget* TFBaseDlgStepsWnd::NextPage(QWidget* page) {
  do {
    if (IsLastPage(page)) return nullptr;
    page = PCPages->widget(PCPages->indexOf(page) + 1);
  } while (page && !PageIsUsed(page));
  return page;
}

QWidget* TFBaseDlgStepsWnd::PrevPage(QWidget* page) {
  do {
    if (IsFirstPage(page)) return nullptr;
    page = PCPages->widget(PCPages->indexOf(page) - 1);
  } while (page && !PageIsUsed(page));
  return page;
}

void TFBaseDlgStepsWnd::PageShown(QWidget* page, bool) {
  const QString help = GetPageHelp(page);
  TxtHelp->setText(help);
  TxtHelp->setToolTip(help);
}

void TFBaseDlgStepsWnd::PageLeaving(QWidget*, bool, bool&) {}

void TFBaseDlgStepsWnd::moveTo(QWidget* page, bool forward) {
  // No used page that way: the dialog stays on the current page.
  if (!page) return;
  PCPages->setCurrentWidget(page);
  // Read after the switch, which can move the focus itself, and before PageShown, so that a
  // difference below can only come from the page's own choice.
  QWidget* focus = focusWidget();
  PageShown(page, forward);
  // The page's first field, unless the page put the focus on a field of its own.
  SpreadAltLetters(this);
  if (focusWidget() == focus || !page->isAncestorOf(focusWidget())) FocusFirstField();
  // The focus coming into a list makes its first row current; a list the page filled once it
  // already had the keys (the pages' switch gives them to the page's first control) has none,
  // and Space would act on nothing.
  if (auto* list = qobject_cast<QAbstractItemView*>(focusWidget())) FocusFirstRow(list);
}

// The qualified name reaches the free function; unqualified, it would find this method.
QWidget* TFBaseDlgStepsWnd::FirstField() { return CurrentPage() ? qor::FirstField(CurrentPage()) : nullptr; }

void TFBaseDlgStepsWnd::GoNext() {
  TWaitCursor wait;
  bool allow = true;
  PageLeaving(CurrentPage(), true, allow);
  if (!allow) return;
  // The next page is looked up after PageLeaving, so what the page settles there can still decide
  // which pages are used.
  moveTo(NextPage(CurrentPage()), true);
  UpdateStepActions();
}

void TFBaseDlgStepsWnd::ActBackExecute() {
  TWaitCursor wait;
  bool allow = true;
  PageLeaving(CurrentPage(), false, allow);
  if (!allow) return;
  moveTo(PrevPage(CurrentPage()), false);
  UpdateStepActions();
}

void TFBaseDlgStepsWnd::UpdateStepActions() {
  QWidget* page = CurrentPage();
  if (!page) return;
  ActOK->setText(IsLastPage(page) ? QStringLiteral("OK") : QStringLiteral("Edasi >>"));
  // Overwritten at every tick: a descendant that wants OK disabled must answer through
  // PageIsComplete, not set the action.
  ActOK->setEnabled(PageIsComplete(page));
  ActBack->setVisible(!IsFirstPage(page));
}

void TFBaseDlgStepsWnd::ActOKExecute() {
  // The state can be one tick old, so it is worked out afresh before the press counts.
  UpdateStepActions();
  if (!ActOK->isEnabled()) return;
  if (QWidget* page = CurrentPage(); page && !IsLastPage(page))
    GoNext();
  else
    Finish();
}

}  // namespace qor

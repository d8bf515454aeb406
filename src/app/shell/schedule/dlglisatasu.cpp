/*
 * Edits an extra pay in two dialogs, the second adding a date and remarks to the first. The sum
 * and hours texts, tasu_ and yksus_ hold the edited values until ControlsToBO writes them to the
 * object together. Analytics codes take another path: the add and delete actions change the
 * object's own list at once, and ReloadList rebuilds the tree from it. The derived dialog calls
 * the base version first in its overrides for setup, loading and saving, and supplies the date for
 * the code picker through CodeDate.
 */
#include "shell/schedule/dlglisatasu.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/registers.h"
#include "model/tooajaanal.h"
#include "shell/base/comnres.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "shell/edits/numberedit.h"
#include "shell/pickers/comndatadlg.h"
#include "shell/registers/dlgboregister.h"
#include "views/base/guitypes.h"
#include "views/schedule/lisatasurules.h"

namespace qor {

using vix::opf::IBaseBO;

// -- TFDlgBaseLisatasuWnd

TFDlgBaseLisatasuWnd::TFDlgBaseLisatasuWnd(IBaseBO bo)
    : TFDlgBaseLisatasuWnd(QStringLiteral("TFDlgBaseLisatasuWnd"), std::move(bo)) {}

// A derived dialog passes its own setup key here. When this constructor ends, Grid rows 0 to 2 are
// taken and pnlExtra holds only the analytics panel, so a descendant can add rows from 3 on and
// more panels to ExtraLayout.
TFDlgBaseLisatasuWnd::TFDlgBaseLisatasuWnd(QString setupKey, IBaseBO bo)
    : TFBaseBODlgWnd(std::move(setupKey), std::move(bo)) {
  auto* page = new QVBoxLayout(PnlClient);
  Grid = new QGridLayout();
  page->addLayout(Grid);
  CETasu = new TBOButtonEdit(1, PnlClient);
  CETasu->setObjectName(QStringLiteral("CETasu"));
  ESumma = new QLineEdit(PnlClient);
  ESumma->setObjectName(QStringLiteral("ESumma"));
  ESumma->setAlignment(Qt::AlignRight);
  ESumma->setMaximumWidth(110);
  ETooH = new QLineEdit(PnlClient);
  ETooH->setObjectName(QStringLiteral("ETooH"));
  ETooH->setAlignment(Qt::AlignRight);
  ETooH->setMaximumWidth(80);
  CEYksus = new TBOButtonEdit(1, PnlClient);
  CEYksus->setObjectName(QStringLiteral("CEYksus"));
  Grid->addWidget(FocusLabel(QStringLiteral("&Tasuliik"), CETasu, PnlClient), 0, 0);
  Grid->addWidget(CETasu, 0, 1, 1, 4);
  Grid->addWidget(FocusLabel(QStringLiteral("&Summa"), ESumma, PnlClient), 1, 0);
  Grid->addWidget(ESumma, 1, 1);
  Grid->addWidget(FocusLabel(QStringLiteral("T&unnid"), ETooH, PnlClient), 1, 2);
  Grid->addWidget(ETooH, 1, 3);
  Grid->addWidget(FocusLabel(QStringLiteral("&Allüksus"), CEYksus, PnlClient), 2, 0);
  Grid->addWidget(CEYksus, 2, 1, 1, 4);
  // Column 4 has no widget of its own. Its stretch widens the kind and subunit edits, which span
  // it, while the sum and hours edits keep their small width.
  Grid->setColumnStretch(4, 1);

  pnlExtra = new QWidget(PnlClient);
  pnlExtra->setObjectName(QStringLiteral("pnlExtra"));
  ExtraLayout = new QVBoxLayout(pnlExtra);
  ExtraLayout->setContentsMargins(0, 0, 0, 0);
  page->addWidget(pnlExtra, 1);
  pnlAnal = new QWidget(pnlExtra);
  pnlAnal->setObjectName(QStringLiteral("pnlAnal"));
  pnlAnal->setMinimumHeight(120);
  auto* anal = new QGridLayout(pnlAnal);
  anal->setContentsMargins(0, 0, 0, 0);
  VTAnal = new QTreeWidget(pnlAnal);
  VTAnal->setObjectName(QStringLiteral("VTAnal"));
  VTAnal->setHeaderLabels({QStringLiteral("Nimi"), QStringLiteral("Kood")});
  VTAnal->setRootIsDecorated(false);
  VTAnal->header()->resizeSection(0, 199);
  VTAnal->header()->resizeSection(1, 80);
  ActAddAnal = new QAction(QStringLiteral("Lisa"), this);
  ActAddAnal->setToolTip(QStringLiteral("Seo lisatasuga analüütikakood"));
  ActAddAnal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  // The window context, with the action added to the dialog, makes Ctrl+Insert work from any field
  // and not only with the focus in the tree.
  ActAddAnal->setShortcutContext(Qt::WindowShortcut);
  addAction(ActAddAnal);
  ActDelAnal = new QAction(QStringLiteral("Kustuta"), this);
  ActDelAnal->setToolTip(QStringLiteral("Kustuta valitud analüütikakood"));
  addAction(ActDelAnal);
  BtnAddAnal = new QToolButton(pnlAnal);
  BtnAddAnal->setDefaultAction(ActAddAnal);
  BtnAddAnal->setIcon(DMComnRes().Glyph(QStringLiteral("BTNSML_NEW")));
  BtnAddAnal->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  BtnDelAnal = new QToolButton(pnlAnal);
  BtnDelAnal->setDefaultAction(ActDelAnal);
  anal->addWidget(FocusLabel(QStringLiteral("A&nalüütika"), VTAnal, pnlAnal), 0, 0);
  anal->setColumnStretch(1, 1);
  anal->addWidget(BtnAddAnal, 0, 2);
  anal->addWidget(BtnDelAnal, 0, 3);
  anal->addWidget(VTAnal, 1, 0, 1, 4);
  ExtraLayout->addWidget(pnlAnal, 1);

  connect(ActAddAnal, &QAction::triggered, this, [this] { Guarded([this] { ActAddAnalExecute(); }); });
  connect(ActDelAnal, &QAction::triggered, this, [this] { Guarded([this] { ActDelAnalExecute(); }); });
  // Deleting needs a current row and an editable dialog. SetIsReadOnly and ReloadList repeat this
  // same condition, so the three places have to change together.
  connect(VTAnal, &QTreeWidget::currentItemChanged, this,
          [this] { ActDelAnal->setEnabled(!IsReadOnly() && VTAnal->currentItem() != nullptr); });
  FieldMap.Add(CETasu,
               TFieldMapAttribute::Of<TBOLisatasuLiik>(
                   QStringLiteral("FTasu"), [this] { return tasu_; }, [this](IBOLisatasuLiik v) { SetTasuliik(v); }));
  FieldMap.Add(CEYksus,
               TFieldMapAttribute::Of<TBOAllyksus>(
                   QStringLiteral("FYksus"), [this] { return yksus_; }, [this](IBOAllyksus v) { SetAllyksus(v); }));
  resize(400, 330);
}

void TFDlgBaseLisatasuWnd::InitWindow() {
  TFBaseBODlgWnd::InitWindow();
  new TNumberFieldRules(ESumma, LisatasuSummaMask(), true);
  // The validator limits typing only; the text is turned into a number of hours later, in
  // ControlsToBO.
  ETooH->setValidator(
      new QRegularExpressionValidator(QRegularExpression(TimeInputMask(tikDuration, vix::lib::tfTime)), ETooH));
  // The button edits are prepared here and not in the constructor, because the choice depends on
  // IsReadOnly().
  for (TBOButtonEdit* edit : {CETasu, CEYksus}) {
    if (IsReadOnly())
      DMComnRes().ApplyReadOnly(*edit);
    else
      SetupBOButtonEdit(edit);
  }
}

void TFDlgBaseLisatasuWnd::AfterFirstShow() {
  TFBaseBODlgWnd::AfterFirstShow();
  if (IsReadOnly()) ShowControlsReadOnly(PnlClient);
}

void TFDlgBaseLisatasuWnd::SetIsReadOnly(bool readOnly) {
  TFBaseBODlgWnd::SetIsReadOnly(readOnly);
  for (QWidget* w : {static_cast<QWidget*>(BtnAddAnal), static_cast<QWidget*>(BtnDelAnal)}) w->setVisible(!readOnly);
  ActAddAnal->setEnabled(!readOnly);
  ActDelAnal->setEnabled(!readOnly && VTAnal->currentItem() != nullptr);
}

// The pointer is the value and the text only shows its name. Setting the text of CETasu alone
// would change nothing in the saved object, so a change of kind has to go through this method.
// SetAllyksus pairs yksus_ with CEYksus likewise.
void TFDlgBaseLisatasuWnd::SetTasuliik(const IBaseBO& tasuliik) {
  tasu_ = std::dynamic_pointer_cast<TBOLisatasuLiik>(tasuliik);
  CETasu->setText(tasu_ ? tasu_->Name() : QString());
}

void TFDlgBaseLisatasuWnd::SetAllyksus(const IBaseBO& allyksus) {
  yksus_ = std::dynamic_pointer_cast<TBOAllyksus>(allyksus);
  CEYksus->setText(yksus_ ? yksus_->Name() : QString());
}

vix::TIntDate TFDlgBaseLisatasuWnd::CodeDate() const { return vix::NoDate; }

void TFDlgBaseLisatasuWnd::ActAddAnalExecute() {
  if (!IsLisatasu(BO()) || IsReadOnly()) return;
  // The cast gives null when nothing was picked, and the list is then left alone. A picked code
  // enters the object's list right away, without waiting for ControlsToBO.
  if (auto code = std::dynamic_pointer_cast<TBOAnalyytikaKood>(PickAnalyticsCode(QString(), CodeDate()))) {
    LisatasuAnalytics(BO())->Add(code);
    ReloadList();
  }
}

void TFDlgBaseLisatasuWnd::ActDelAnalExecute() {
  QTreeWidgetItem* current = VTAnal->currentItem();
  if (!IsLisatasu(BO()) || !current || IsReadOnly()) return;
  const auto codes = LisatasuAnalytics(BO());
  const int index = VTAnal->indexOfTopLevelItem(current);
  // The row number serves as the index into the codes, since ReloadList adds the rows in list
  // order and the tree is not sorted: row 2 stands for GetItem(2). Sorting the tree would make
  // this remove the wrong code.
  if (index >= 0 && index < codes->GetCount()) codes->Remove(codes->GetItem(index));
  ReloadList();
}

void TFDlgBaseLisatasuWnd::ReloadList() {
  TFBaseBODlgWnd::ReloadList();
  const QTreeWidgetItem* current = VTAnal->currentItem();
  // The current row is remembered as code, line break and name, because clear() destroys the items
  // themselves. Code "A1" with name "Ladu" gives "A1", a break and "Ladu". With no current row the
  // key is empty and matches nothing, as a row's key has at least the line break.
  const QString focused = current ? current->text(1) + QLatin1Char('\n') + current->text(0) : QString();
  {
    const QSignalBlocker block(VTAnal);
    VTAnal->clear();
    const auto codes = LisatasuAnalytics(BO());
    // A null list is allowed and leaves the tree empty.
    for (int i = 0; codes && i < codes->GetCount(); ++i) {
      const IBOAnalyytikaKood code = codes->GetItem(i);
      auto* node = new QTreeWidgetItem(VTAnal, QStringList{code->Name(), code->Kood()});
      if (node->text(1) + QLatin1Char('\n') + node->text(0) == focused) VTAnal->setCurrentItem(node);
    }
  }
  // With the tree's signals blocked, the currentItemChanged handler did not run, so the delete
  // action is brought up to date here.
  ActDelAnal->setEnabled(!IsReadOnly() && VTAnal->currentItem() != nullptr);
}

void TFDlgBaseLisatasuWnd::ClearControls() {
  TFBaseBODlgWnd::ClearControls();
  ESumma->clear();
  ETooH->clear();
  // The setters are used with null so that the stored pointers are dropped along with the texts;
  // clearing only the texts would let the old objects be saved again.
  SetAllyksus(nullptr);
  SetTasuliik(nullptr);
}

// The values come from BO() and not from the parameter. If it gives no extra-pay fields, the
// controls are left as they are.
void TFDlgBaseLisatasuWnd::BOToControls(const IBaseBO&) {
  const std::optional<TLisatasuFields> o = LisatasuFieldsOf(BO());
  if (!o) return;
  ESumma->setText(LisatasuSummaText(o->Summa));
  ETooH->setText(LisatasuTunnidText(o->Tunnid));
  SetAllyksus(o->Allyksus);
  SetTasuliik(o->Tasuliik);
  ReloadList();
}

void TFDlgBaseLisatasuWnd::ControlsToBO(const IBaseBO&) {
  if (!IsLisatasu(BO())) return;
  // Both texts are read before anything is written: a malformed one leaves the object as it was.
  const vix::Currency summa = LisatasuSummaValue(ESumma->text());
  const std::int32_t tunnid = LisatasuTunnidValue(ETooH->text());
  // The members are filled by position: the subunit comes before the kind. The analytics codes are
  // not written here, since the actions have already changed them in the object.
  SetLisatasuFields(BO(), TLisatasuFields{summa, tunnid, yksus_, tasu_});
}

// -- TFDlgBOLisatasuWnd

TFDlgBOLisatasuWnd::TFDlgBOLisatasuWnd(IBaseBO bo)
    : TFDlgBaseLisatasuWnd(QStringLiteral("TFDlgBOLisatasuWnd"), std::move(bo)) {
  DEDate = new TDateEdit(PnlClient);
  DEDate->setObjectName(QStringLiteral("DEDate"));
  DEDate->setMaximumWidth(110);
  // Row 3 is the first one left free by the base constructor.
  Grid->addWidget(FocusLabel(QStringLiteral("&Kuupäev"), DEDate, PnlClient), 3, 0);
  Grid->addWidget(DEDate, 3, 1);
  pnlMarkused = new QWidget(pnlExtra);
  pnlMarkused->setObjectName(QStringLiteral("pnlMarkused"));
  pnlMarkused->setMinimumHeight(60);
  auto* notes = new QVBoxLayout(pnlMarkused);
  notes->setContentsMargins(0, 0, 0, 0);
  MMarkus = new QPlainTextEdit(pnlMarkused);
  MMarkus->setObjectName(QStringLiteral("MMarkus"));
  MMarkus->setTabChangesFocus(true);
  notes->addWidget(FocusLabel(QStringLiteral("&Märkused"), MMarkus, pnlMarkused));
  notes->addWidget(MMarkus, 1);
  // Added without a stretch factor, so extra height goes to the analytics panel, which has a
  // factor of 1.
  ExtraLayout->addWidget(pnlMarkused);
  resize(400, 420);
}

void TFDlgBOLisatasuWnd::InitWindow() {
  TFDlgBaseLisatasuWnd::InitWindow();
  SetupDateEdit(DEDate);
}

void TFDlgBOLisatasuWnd::ClearControls() {
  TFDlgBaseLisatasuWnd::ClearControls();
  DEDate->clear();
  MMarkus->clear();
}

void TFDlgBOLisatasuWnd::BOToControls(const IBaseBO& bo) {
  TFDlgBaseLisatasuWnd::BOToControls(bo);
  const std::optional<TLisatasuNote> o = LisatasuNoteOf(bo);
  // An object without a note leaves the date and the remarks untouched.
  if (!o) return;
  SetDateEditValue(DEDate, o->Kuupaev);
  MMarkus->setPlainText(o->Markused);
}

void TFDlgBOLisatasuWnd::ControlsToBO(const IBaseBO& bo) {
  TFDlgBaseLisatasuWnd::ControlsToBO(bo);
  // The note is fetched only to learn whether the object has one. The new date and remarks then
  // replace it as a whole.
  if (!LisatasuNoteOf(bo)) return;
  SetLisatasuNote(bo, TLisatasuNote{DateEditValue(DEDate), MMarkus->toPlainText()});
}

vix::TIntDate TFDlgBOLisatasuWnd::CodeDate() const {
  // The picker's date is the one stored in the object. A date typed into DEDate counts only after
  // ControlsToBO has written it.
  const std::optional<TLisatasuNote> o = LisatasuNoteOf(BO());
  return o ? o->Kuupaev : vix::NoDate;
}

}  // namespace qor

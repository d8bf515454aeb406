/*
 * Builds the quick search window control by control and turns what the user entered into a filter.
 * The constructor lays out the grid, InitWindow then switches fields off by the user's rights, and
 * UpdateEnabled makes the date and the load value follow their combo boxes. On OK, CreateFilter
 * calls GetFilter, which collects the controls through Fields and leaves the building of the
 * conditions to QuickGrFilter. The object names given here matter later: the rights check and the
 * remembered focus both go by name.
 */
#include "shell/filters/dlgquickgrfilter.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "lib/exception.h"
#include "lib/intdate.h"
#include "lib/setup.h"
#include "model/registers.h"
#include "opf/dm.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"
#include "views/people/persondlg.h"

namespace qor {

TFDlgQuickGrFilterWnd::TFDlgQuickGrFilterWnd(int classId, bool planConditions, QWidget* parent)
    : TFBaseDlg2BtnWnd(QStringLiteral("TFDlgQuickGrFilterWnd"), parent),
      classId_(classId),
      planConditions_(planConditions) {
  setObjectName(QStringLiteral("FDlgQuickGrFilterWnd"));
  setWindowTitle(QStringLiteral("Otsi Töölepingut..."));
  auto* grid = new QGridLayout(PnlClient);
  int row = 0;
  // A field alone spans columns 1 and 2; with a second control the two share the row. So "Amet"
  // fills both columns, while "Tööleping" has its combo box in column 1 and the date in column 2.
  auto add = [&](const char* caption, QWidget* field, QWidget* second = nullptr) {
    grid->addWidget(FocusLabel(QString::fromUtf8(caption), field, PnlClient), row, 0);
    if (second) {
      grid->addWidget(field, row, 1);
      grid->addWidget(second, row, 2);
    } else {
      grid->addWidget(field, row, 1, 1, 2);
    }
    ++row;
  };
  auto line = [this](const char* name) {
    auto* e = new QLineEdit(PnlClient);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  EENimi = line("EENimi");
  EPNimi = line("EPNimi");
  EIKood = line("EIKood");
  EKood = line("EKood");
  ETLNr = line("ETLNr");
  CEAmet = new TBOButtonEdit(1, PnlClient);
  CEAmet->setObjectName(QStringLiteral("CEAmet"));
  CEYksus = new TBOButtonEdit(1, PnlClient);
  CEYksus->setObjectName(QStringLiteral("CEYksus"));
  CBPlaan = new QComboBox(PnlClient);
  CBPlaan->setObjectName(QStringLiteral("CBPlaan"));
  // The empty first entry means no plan choice. It shifts the items of QuickPlaanItems by one,
  // which Fields takes off again.
  CBPlaan->addItem(QString());
  CBPlaan->addItems(QuickPlaanItems());
  CBTLDate = new QComboBox(PnlClient);
  CBTLDate->setObjectName(QStringLiteral("CBTLDate"));
  CBTLDate->addItems(QuickTLDateItems(classId));
  DETLDate = new TDateEdit(PnlClient);
  DETLDate->setObjectName(QStringLiteral("DETLDate"));
  DETLDate->setFixedWidth(100);
  cbKoormus = new QComboBox(PnlClient);
  cbKoormus->setObjectName(QStringLiteral("cbKoormus"));
  cbKoormus->addItems(QuickKoormusItems());
  SEKoormus = new QDoubleSpinBox(PnlClient);
  SEKoormus->setObjectName(QStringLiteral("SEKoormus"));
  SEKoormus->setLocale(QLocale(QLocale::Estonian, QLocale::Estonia));  // the decimal comma
  SEKoormus->setRange(0, 10);
  SEKoormus->setDecimals(2);
  SEKoormus->setSingleStep(0.1);
  SEKoormus->setAlignment(Qt::AlignCenter);
  SEKoormus->setFixedWidth(100);
  add("&Eesnimi", EENimi);
  add("&Perenimi", EPNimi);
  add("&Isikukood", EIKood);
  add("&Kood", EKood);
  add("Lep.n&r", ETLNr);
  add("&Amet", CEAmet);
  add("A&llüksus", CEYksus);
  add("Plaa&n", CBPlaan);
  add("&Tööleping", CBTLDate, DETLDate);
  add("K&oormus", cbKoormus, SEKoormus);
  grid->setColumnStretch(1, 1);
  // After ten calls of add, row is 10, the empty row below the last field. Giving it the stretch
  // keeps the fields together at the top when the window grows.
  grid->setRowStretch(row, 1);
  // The edit shows a caption, but the search uses the object kept in amet_. The setter changes
  // both together, and a null object empties the text.
  FieldMap.Add(CEAmet, TFieldMapAttribute::Of<TBOAmet>(
                           QStringLiteral("FAmet"), [this] { return amet_; },
                           [this](IBOAmet v) {
                             amet_ = v;
                             CEAmet->setText(v ? v->GetCaption() : QString());
                           }));
  FieldMap.Add(CEYksus, TFieldMapAttribute::Of<TBOAllyksus>(
                            QStringLiteral("FYksus"), [this] { return yksus_; },
                            [this](IBOAllyksus v) {
                              yksus_ = v;
                              CEYksus->setText(v ? v->GetCaption() : QString());
                            }));
  // Connected after the combo boxes are filled, so filling them does not call UpdateEnabled.
  // InitWindow makes the first call itself.
  connect(CBTLDate, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
  connect(cbKoormus, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
  resize(380, 330);
}

void TFDlgQuickGrFilterWnd::InitWindow() {
  TFBaseDlg2BtnWnd::InitWindow();
  SetupBOButtonEdit(CEAmet);
  SetupBOButtonEdit(CEYksus);
  SetupDateEdit(DETLDate);
  DETLDate->SetDate(WindowToday());
  const TToolepinguAndmevaljad shown = ShownEmployeeFields(Session().UserRights.get());
  // The strings are the keys QuickFieldEnabled decides by, so a renamed control must be renamed
  // here too. DETLDate and SEKoormus are left out because UpdateEnabled derives their state from
  // their combo boxes.
  const std::pair<QWidget*, const char*> fields[] = {
      {EENimi, "EENimi"}, {EPNimi, "EPNimi"},   {EIKood, "EIKood"},   {EKood, "EKood"},       {ETLNr, "ETLNr"},
      {CEAmet, "CEAmet"}, {CEYksus, "CEYksus"}, {CBPlaan, "CBPlaan"}, {CBTLDate, "CBTLDate"}, {cbKoormus, "cbKoormus"}};
  for (const auto& [field, name] : fields) {
    const bool enabled = QuickFieldEnabled(QString::fromLatin1(name), shown, planConditions_);
    field->setEnabled(enabled);
    // The labels are not kept as members; each is found through its buddy, the field it belongs
    // to, and greyed with it. The plan label is also hidden when there are no plan conditions.
    for (QLabel* label : PnlClient->findChildren<QLabel*>())
      if (label->buddy() == field) {
        label->setEnabled(enabled);
        if (field == CBPlaan) label->setVisible(planConditions_);
      }
  }
  CBPlaan->setVisible(planConditions_);
  // Has to follow the loop, because it reads whether CBTLDate and cbKoormus are enabled.
  UpdateEnabled();
}

// The date and the load value can be edited when their combo box is enabled and its chosen entry
// takes a value. A combo box switched off by the rights therefore switches off its value as well.
void TFDlgQuickGrFilterWnd::UpdateEnabled() {
  DETLDate->setEnabled(CBTLDate->isEnabled() && QuickDateEnabled(CBTLDate->currentIndex()));
  SEKoormus->setEnabled(cbKoormus->isEnabled() && QuickKoormusValueEnabled(cbKoormus->currentIndex()));
}

QWidget* TFDlgQuickGrFilterWnd::FirstField() {
  // focused_ is an object name from the settings. The default "$" matches no control made here, so
  // the base then picks the field, as it does when the remembered one is disabled or hidden.
  if (auto* field = PnlClient->findChild<QWidget*>(focused_); field && field->isEnabled() && field->isVisible())
    return field;
  return TFBaseDlg2BtnWnd::FirstField();
}

void TFDlgQuickGrFilterWnd::LoadSettings(const vix::lib::ISetupStore& store) {
  TFBaseDlg2BtnWnd::LoadSettings(store);
  focused_ = store.GetString(QStringLiteral("Focused"), QStringLiteral("$"));
}

void TFDlgQuickGrFilterWnd::SaveSettings(vix::lib::ISetupStore& store) {
  TFBaseDlg2BtnWnd::SaveSettings(store);
  store.SetString(QStringLiteral("Focused"), QuickFirstFilledField(Fields()));
}

// Reads the controls without changing them; SaveSettings and GetFilter both use it. Job and unit
// come from the kept objects, not from the text in their edits.
TQuickGrFilterFields TFDlgQuickGrFilterWnd::Fields() const {
  // A field the role hides (disabled) gives no condition.
  auto text = [](const QLineEdit* e) { return e->isEnabled() ? e->text() : QString(); };
  TQuickGrFilterFields f;
  f.Eesnimi = text(EENimi);
  f.Perenimi = text(EPNimi);
  f.Isikukood = text(EIKood);
  f.Kood = text(EKood);
  f.LepNr = text(ETLNr);
  if (CEAmet->isEnabled()) f.Amet = amet_;
  if (CEYksus->isEnabled()) f.Yksus = yksus_;
  // Takes off the empty first entry: index 0 gives -1 for no choice, index 1 gives 0, the first
  // plan item. Without plan conditions the field keeps its default.
  if (planConditions_) f.Plaan = CBPlaan->currentIndex() - 1;
  f.TLDate = CBTLDate->currentIndex();
  f.Date = DETLDate->Date();
  if (cbKoormus->isEnabled()) f.Koormus = cbKoormus->currentIndex();
  f.KoormusValue = SEKoormus->value();
  return f;
}

IBOFilter TFDlgQuickGrFilterWnd::GetFilter() const {
  const auto& dm = Session().DataManager;
  if (!dm) throw vix::Exception(QStringLiteral("Otsi Töölepingut...: the search needs a data manager"));
  return QuickGrFilter(*dm, classId_, Fields());
}

IBOFilter TFDlgQuickGrFilterWnd::CreateFilter(int classId, bool planConditions, QWidget* parent) {
  CheckQuickSearchClass(classId);
  TFDlgQuickGrFilterWnd dialog(classId, planConditions, parent);
  // The dialog lives on the stack, so the filter is built from its controls before it goes out of
  // scope.
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return dialog.GetFilter();
}

}  // namespace qor

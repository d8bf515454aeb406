/*
 * Edits absences and, in a separate small form, a saldo with its date. The absence window keeps
 * start, end and day count together in days_: changes in the controls go into it, and ShowValues
 * writes its values back to them. Dates sit in date edits or in pickers, chosen in InitWindow, so
 * AlgD and LopD are the way to read them. The Haigusleht window is the same dialog with another
 * setup key and absence kind.
 */
#include "shell/people/dlgpuhkus.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

#include "lib/intdate.h"
#include "model/puudumised.h"
#include "model/registers.h"
#include "shell/base/appcontext.h"
#include "shell/edits/boedit.h"
#include "shell/edits/dateedit.h"

namespace qor {

using vix::NoDate;
using vix::TIntDate;
using vix::opf::IBaseBO;

namespace {

// A picker without a date shows its minimum, written blank.
const QDate kNoPickerDate(1900, 1, 1);

// Any date up to the minimum reads as none, so 2 January 1900 is the first day a picker can give.
TIntDate pickerDay(const QDateEdit* picker) {
  return picker->date() <= kNoPickerDate ? NoDate : vix::lib::FromQDate(picker->date());
}

// NoDate and 0 both show as blank, so a day of 0 comes back from pickerDay as NoDate.
void setPickerDay(QDateEdit* picker, TIntDate day) {
  picker->setDate(day == NoDate || day == 0 ? kNoPickerDate : vix::lib::ToQDate(day));
}

// The editor class of dialog D, whose edits run EditAbsence.
template <class D>
TBOEditorClass AbsenceEditor(const QString& name) {
  TBOEditorClass editor = EditorClassOf<D>(name);
  // The data manager and the questions are fetched inside the function, so each edit gets the
  // current ones rather than those of the moment the editor class was made.
  editor.EditBOOverride = [](const TBOEditorClass& self, const IBaseBO& bo, bool readOnly) {
    return EditAbsence(self, bo, readOnly, {TFBaseWnd::GetDataManager(), WindowQuestions()});
  };
  return editor;
}

}  // namespace

TFDlgBOPuhkusWnd::TFDlgBOPuhkusWnd(const IBaseBO& bo)
    : TFDlgBOPuhkusWnd(QStringLiteral("TFDlgBOPuhkusWnd"), bo, tlPuhkus) {}

TBOEditorClass TFDlgBOPuhkusWnd::EditorClass() {
  return AbsenceEditor<TFDlgBOPuhkusWnd>(QStringLiteral("TFDlgBOPuhkusWnd"));
}

// Shared by both absence windows: the key names their settings, and kind_ limits the kinds offered
// in CELiik.
TFDlgBOPuhkusWnd::TFDlgBOPuhkusWnd(QString setupKey, const IBaseBO& bo, TTegevuseLiik kind)
    : TFBaseBODlgWnd(std::move(setupKey), bo), kind_(kind) {
  auto* grid = new QGridLayout(PnlClient);
  CELiik = new TBOButtonEdit(1, PnlClient);
  CELiik->setObjectName(QStringLiteral("CELiik"));
  DEAlgD = new TDateEdit(PnlClient);
  DEAlgD->setObjectName(QStringLiteral("DEAlgD"));
  DELopD = new TDateEdit(PnlClient);
  DELopD->setObjectName(QStringLiteral("DELopD"));
  SEPaevi = new QSpinBox(PnlClient);
  SEPaevi->setObjectName(QStringLiteral("SEPaevi"));
  SEPaevi->setRange(0, 9999);
  // A single space is needed, since Qt takes an empty special text as having none and would show
  // the 0.
  SEPaevi->setSpecialValueText(QStringLiteral(" "));  // 0: no count
  EKood = new QLineEdit(PnlClient);
  EKood->setObjectName(QStringLiteral("EKood"));
  grid->addWidget(FocusLabel(QStringLiteral("&Liik"), CELiik, PnlClient), 0, 0);
  grid->addWidget(CELiik, 0, 1, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&Alates"), DEAlgD, PnlClient), 1, 0);
  grid->addWidget(DEAlgD, 1, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Kuni"), DELopD, PnlClient), 1, 2);
  grid->addWidget(DELopD, 1, 3);
  grid->addWidget(FocusLabel(QStringLiteral("&Päevi"), SEPaevi, PnlClient), 2, 0);
  grid->addWidget(SEPaevi, 2, 1);
  grid->addWidget(FocusLabel(QStringLiteral("K&ood"), EKood, PnlClient), 2, 2);
  grid->addWidget(EKood, 2, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(3, 1);

  // Ties the kind field to liik_: one function reads it, SetLiik writes it, and the list is
  // fetched when asked for, limited to kind_.
  FieldMap.Add(CELiik, TFieldMapAttribute::Of<TBOTooliik>(
                           QStringLiteral("FLiik"), [this] { return std::dynamic_pointer_cast<TBOTooliik>(liik_); },
                           [this](IBOTooliik v) { SetLiik(v); })
                           .WithList([this](std::uint16_t) { return AbsenceKinds(GetDataManager(), kind_); }));
  // The box's 0 goes on as no count at all, the reverse of what ShowValues does.
  connect(SEPaevi, &QSpinBox::valueChanged, this, OnChange([this] {
            days_.SetDays(SEPaevi->value() > 0 ? std::optional<int>(SEPaevi->value()) : std::nullopt);
          }));
  resize(420, 160);
}

void TFDlgBOPuhkusWnd::InitWindow() {
  SetupBOButtonEdit(CELiik);
  SetupDateEdit(DEAlgD);
  SetupDateEdit(DELopD);
  if (Session().UseDatePickers) {
    DPAlgD = ReplaceDateEditWithPicker(DEAlgD);
    DPLopD = ReplaceDateEditWithPicker(DELopD);
    // The date edits have been replaced, so their pointers are cleared. From here on a set DPAlgD
    // is the sign that pickers are in use.
    DEAlgD = DELopD = nullptr;
    for (QDateEdit* p : {DPAlgD, DPLopD}) {
      // The blank text appears only at a picker's minimum, so the minimum must be the same date
      // that stands for none.
      p->setMinimumDate(kNoPickerDate);
      p->setSpecialValueText(QStringLiteral(" "));
    }
    // The count follows the pickers as it follows the date edits.
    connect(DPAlgD, &QDateEdit::dateChanged, this, OnChange([this] { days_.SetAlates(AlgD()); }));
    connect(DPLopD, &QDateEdit::dateChanged, this, OnChange([this] { days_.SetKuni(LopD()); }));
  } else {
    // A date typed in part is none yet: an end emptied is the count's, one being typed is not.
    const auto whole = [](TDateEdit* edit, TIntDate day) { return day != NoDate || edit->text().isEmpty(); };
    // A partly typed date arrives as NoDate with text still in the edit and is ignored; an emptied
    // edit also gives NoDate and is passed on.
    connect(DEAlgD, &TDateEdit::DateChanged, this, [this, whole](TIntDate day) {
      if (whole(DEAlgD, day)) Change([this, day] { days_.SetAlates(day); });
    });
    connect(DELopD, &TDateEdit::DateChanged, this, [this, whole](TIntDate day) {
      if (whole(DELopD, day)) Change([this, day] { days_.SetKuni(day); });
    });
  }
  // Called last, so the base works with the final date controls and their connections.
  TFBaseBODlgWnd::InitWindow();
}

TIntDate TFDlgBOPuhkusWnd::AlgD() const { return DPAlgD ? pickerDay(DPAlgD) : DEAlgD->Date(); }
TIntDate TFDlgBOPuhkusWnd::LopD() const { return DPLopD ? pickerDay(DPLopD) : DELopD->Date(); }

void TFDlgBOPuhkusWnd::ShowValues() {
  if (DPAlgD) {
    setPickerDay(DPAlgD, days_.Alates());
    setPickerDay(DPLopD, days_.Kuni());
  } else {
    // Sets a date only where it differs, so an edit that already agrees keeps its text
    // undisturbed.
    if (DEAlgD->Date() != days_.Alates()) DEAlgD->SetDate(days_.Alates());
    if (DELopD->Date() != days_.Kuni()) DELopD->SetDate(days_.Kuni());
  }
  SEPaevi->setValue(days_.Days().value_or(0));
}

// An object of another type counts as no kind, which also clears the text, so liik_ and the field
// stay in step.
void TFDlgBOPuhkusWnd::SetLiik(const IBaseBO& liik) {
  liik_ = std::dynamic_pointer_cast<TBOTooliik>(liik);
  CELiik->setText(liik_ ? liik_->GetCaption() : QString());
}

void TFDlgBOPuhkusWnd::ClearControls() {
  SetLiik(nullptr);
  EKood->clear();
  days_.Fill(NoDate, NoDate);
  RefreshValues();
}

void TFDlgBOPuhkusWnd::BOToControls(const IBaseBO& bo) {
  const auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
  if (!absence) return;
  EKood->setMaxLength(absence->GetMetadata()->GetMaxLength(QStringLiteral("Kood")));
  EKood->setText(absence->Kood());
  // The absence supplies just the two dates; the day count comes from days_.
  days_.Fill(absence->Alates(), absence->Kuni());
  RefreshValues();
  // Must precede the test below, which looks at liik_. The choice of kind is put off to the event
  // loop so that filling ends first, and the timer is tied to this window, so it doesn't fire once
  // the window is gone.
  SetLiik(absence->Tooliik());
  // A new absence starts with the choice of its kind.
  if (!liik_ && !IsReadOnly())
    QTimer::singleShot(0, this, [this] { Guarded([this] { CEBtnClick_SelectBO(CELiik, 0); }); });
}

void TFDlgBOPuhkusWnd::ControlsToBO(const IBaseBO& bo) {
  const auto absence = std::dynamic_pointer_cast<TBasePuudumineBO>(bo);
  if (!absence) return;
  absence->Tooliik.Set(std::dynamic_pointer_cast<TBOTooliik>(liik_));
  absence->Kood.Set(EKood->text());
  // The dates are read from whichever controls are in use. The day count is not written, as it
  // serves only to work out the dates here.
  absence->Alates.Set(AlgD());
  absence->Kuni.Set(LopD());
}

TFDlgBOHaiguslehtWnd::TFDlgBOHaiguslehtWnd(const IBaseBO& bo)
    : TFDlgBOPuhkusWnd(QStringLiteral("TFDlgBOHaiguslehtWnd"), bo, tlHaigus) {}

TBOEditorClass TFDlgBOHaiguslehtWnd::EditorClass() {
  return AbsenceEditor<TFDlgBOHaiguslehtWnd>(QStringLiteral("TFDlgBOHaiguslehtWnd"));
}

TFDlgBOPuhkuseSaldoWnd::TFDlgBOPuhkuseSaldoWnd(const IBaseBO& bo)
    : TFBaseBODlgWnd(QStringLiteral("TFDlgBOPuhkuseSaldoWnd"), bo) {
  auto* grid = new QGridLayout(PnlClient);
  DEKuupaev = new TDateEdit(PnlClient);
  DEKuupaev->setObjectName(QStringLiteral("DEKuupaev"));
  SESaldo = new QDoubleSpinBox(PnlClient);
  SESaldo->setObjectName(QStringLiteral("SESaldo"));
  // Fixes the Estonian number format, with a decimal comma, whatever the system's locale.
  SESaldo->setLocale(QLocale(QLocale::Estonian, QLocale::Estonia));
  SESaldo->setRange(-9999, 9999);
  // Four decimals match the factor of 10000 used when the value is written back.
  SESaldo->setDecimals(4);
  SESaldo->setAlignment(Qt::AlignRight);
  grid->addWidget(FocusLabel(QStringLiteral("&Kuupäev"), DEKuupaev, PnlClient), 0, 0);
  grid->addWidget(DEKuupaev, 0, 1);
  grid->addWidget(FocusLabel(QStringLiteral("&Saldo"), SESaldo, PnlClient), 1, 0);
  grid->addWidget(SESaldo, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);
  resize(280, 120);
}

void TFDlgBOPuhkuseSaldoWnd::InitWindow() {
  SetupDateEdit(DEKuupaev);
  TFBaseBODlgWnd::InitWindow();
  // Set after the base call, so it replaces any title given there.
  setWindowTitle(QStringLiteral("Puhkuse saldo"));
}

void TFDlgBOPuhkuseSaldoWnd::ClearControls() {
  SESaldo->setValue(0);
  DEKuupaev->SetDate(NoDate);
}

void TFDlgBOPuhkuseSaldoWnd::BOToControls(const IBaseBO& bo) {
  const auto saldo = std::dynamic_pointer_cast<TBOPuhkuseSaldo>(bo);
  if (!saldo) return;
  // The raw integer is divided by the currency's scale to get the number shown.
  SESaldo->setValue(static_cast<double>(saldo->Saldo().raw) / vix::Currency::Scale);
  DEKuupaev->SetDate(saldo->Kuupaev());
}

void TFDlgBOPuhkuseSaldoWnd::ControlsToBO(const IBaseBO& bo) {
  const auto saldo = std::dynamic_pointer_cast<TBOPuhkuseSaldo>(bo);
  if (!saldo) return;
  saldo->Kuupaev.Set(DEKuupaev->Date());
  // Rounds before the cast, which would cut a product like 2.9999999 down to 2. A saldo of 12.5 is
  // stored as raw 125000.
  saldo->Saldo.Set(vix::Currency::fromRaw(static_cast<std::int64_t>(std::nearbyint(SESaldo->value() * 10000))));
}

}  // namespace qor

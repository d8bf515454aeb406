/*
 * Works out what the condition dialog offers and what it produces. The three choices, main object,
 * property and operator, decide an editor kind through FilterValueEditorOf, and that kind then
 * decides how FilterConditionValue stores the entry and how FilterConditionHasValue judges it
 * complete. TFiltriTingimusModel holds the choices and the entry: a choice refills the lists below
 * it, keeps what is still offered and drops the entry when the editor, its class or the list form
 * changes. OKAllowed is meant to be asked before FilterTerm, which turns the choices into a node
 * without checking the operator again.
 */
#include "views/filters/filtertingimus.h"

#include <QRegularExpression>
#include <algorithm>

#include "lib/exception.h"
#include "lib/formatsettings.h"
#include "lib/varvalue.h"
#include "model/bocalcvar.h"
#include "model/enums.h"
#include "model/ids.h"
#include "opf/dm.h"
#include "opf/filter.h"
#include "views/base/guitypes.h"

namespace qor {

using namespace vix::opf;
using E = TFilterValueEditor;

namespace {

bool isItem(int mo) { return mo == fmoGrItem || mo == fmoGrVahetus || mo == fmoGrToo; }
bool isEmployee(int mo) { return mo == fmoIsik || mo == fmoTooleping || mo == fmoLepLisa; }
bool isNullTest(int op) { return op == ftoIsNULL || op == ftoNotNULL; }

// Shared by the input mask and the parser, so both accept the same durations: "7", "07:30" and
// "12:05" match, "7:60" and "7:5" do not. The pattern carries no anchors, so whoever matches a
// whole text with it must add them.
const QString& durationMask() {
  static const QString mask = QStringLiteral("0?(0|[1-9]+\\d*)(:[0-5]\\d)?");
  return mask;
}

// The combo index as its editor's value, clamped to the combo's rows.
int comboIndex(int index, int count) { return std::clamp(index, 0, count - 1); }

}  // namespace

// The operator is tested before the property, so a null test or an operator the property does not
// take gives None whatever the property is. None therefore does not prove that the combination is
// allowed.
TFilterValueEditor FilterValueEditorOf(int mo, int prop, int op) {
  if (!FilterOperatorAllowed(mo, prop, op) || isNullTest(op)) return E::None;
  switch (prop) {
    case fopNimi_1:
    case fopNimi_2:
    case fopIsikukood:
    case fopKood:
    case fopUksekood:
      return E::Text;
    case fopKuupaev:
    case fopAlates:
    case fopKuni:
      // The same three properties mean a calendar day on an employee object and a kind of day on a
      // group object: fopAlates takes a Date with fmoTooleping and a DayCombo with fmoGrVahetus.
      if (isEmployee(mo)) return E::Date;
      return isItem(mo) ? E::DayCombo : E::None;
    case fopKoormus:
      return E::KoormusSpin;
    case fopYleHPerLen:
      return E::PeriodSpin;
    case fopNormPH:
    case fopTooH:
      return E::Duration;
    case fopYleHPAlgKuu:
      return E::MonthCombo;
    case fopTooliigiKlass:
      return E::KindCombo;
    case fopAllyksus:
      // With these two operators the subunit takes no entered value; the operator carries the
      // whole condition.
      return op == ftoLike || op == ftoNotLike ? E::None : E::Reference;
    case fopIsik:
    case fopTooleping:
    case fopLepingulisa:
    case fopAmet:
    case fopTooHMeetod:
    case fopNormHMeetod:
    case fopTooliik:
    case fopTasuliik:
    case fopAnalyytika:
    case fopNimekiri:
    case fopPiirang:
      return E::Reference;
    case fopCalc:
      return E::Sum;
    default:  // the yes/no properties and the plan's state hold no value
      return E::None;
  }
}

int FilterValueClassId(int mo, int prop, int op) {
  // These operators compare with the class an analytics code belongs to, not with a code, so the
  // property's usual class does not apply.
  if (prop == fopAnalyytika && (op == ftoLike || op == ftoNotLike)) return cid::IBOAnalyytikaKlass;
  const TGUID cls = FilterPropertyBOClassGUID(mo, prop);
  if (cls == TGUID()) return -1;
  return BOClassIDOfGUID(cls);
}

// Some Reference properties, such as fopIsik, fopAllyksus and fopNimekiri, are left out: they keep
// the Reference editor but never compose a list here.
bool FilterValueComposesList(int prop, int op) {
  if (op != ftoIN && op != ftoNotIN) return false;
  switch (prop) {
    case fopTooleping:
    case fopLepingulisa:
    case fopAmet:
    case fopTooliik:
    case fopTasuliik:
    case fopAnalyytika:
    case fopPiirang:
      return true;
    default:
      return false;
  }
}

QStringList FilterDayComboItems() {
  const auto& names = vix::lib::FormatSettings().LongDayNames;  // [0] Sunday
  QStringList items;
  // The names start with Sunday at 0, so d % 7 turns 1..6 into Monday..Saturday and 7 into 0,
  // Sunday. Row 0 is thus Monday, and the two holiday kinds land on rows 7 and 8, stored as 8 and
  // 9.
  for (int d = 1; d <= 7; ++d) items << names[d % 7];
  items << QStringLiteral("püha eelne") << QStringLiteral("riigipüha");
  return items;
}

QStringList FilterMonthComboItems() {
  QStringList items;
  for (const QString& name : vix::lib::FormatSettings().LongMonthNames) items << name;
  return items;
}

QStringList FilterKindComboItems() {
  QStringList items;
  for (int k = 0; k <= 8; ++k) items << FilterTegevuseLiikCaption(k);
  return items;
}

QString FilterSumInputMask() {
  // Escaped because a separator such as "." would otherwise match any character in the pattern.
  const QString sep = QRegularExpression::escape(QString(vix::lib::FormatSettings().DecimalSeparator));
  return QStringLiteral("(\\d+(") + sep + QStringLiteral("\\d(\\d)?)?%|") + durationMask() + QLatin1Char(')');
}

TFilterSumText ParseFilterSumText(const QString& text) {
  const QString t = text.trimmed();
  TFilterSumText result;
  if (t.isEmpty()) return result;
  static const QRegularExpression duration(QRegularExpression::anchoredPattern(durationMask()));
  const QString sep = QRegularExpression::escape(QString(vix::lib::FormatSettings().DecimalSeparator));
  // Built on each call, unlike the static duration pattern, because it contains the separator of
  // the current format settings.
  const QRegularExpression percent(
      QRegularExpression::anchoredPattern(QStringLiteral("(\\d+)(?:") + sep + QStringLiteral("(\\d\\d?))?%")));
  if (const auto m = percent.match(t); m.hasMatch()) {
    bool ok = false;
    const qint64 whole = m.captured(1).toLongLong(&ok);
    // Digits too many for 64 bits clear ok. The bound keeps whole * 10000 at 10^12 or less, so the
    // sum below cannot overflow.
    if (!ok || whole > 100000000) return {TFilterSumText::Invalid, {}};
    // The fraction is padded to the four decimals of the raw amount: "12,5%" gives "5000" and
    // 120000 + 5000 = 125000, that is 12.5, while "12,05%" gives "0500" and 120500. Without a
    // fraction the group is empty and becomes "0000".
    QString fraction = m.captured(2);
    while (fraction.size() < 4) fraction += u'0';
    result.kind = TFilterSumText::Percent;
    result.amount = vix::Currency::fromRaw(whole * 10000 + fraction.toLongLong());
    return result;
  }
  if (duration.match(t).hasMatch()) {
    result.kind = TFilterSumText::Duration;
    // Widened to 64 bits before multiplying, since from 214749 minutes on the product no longer
    // fits in 32 bits. 90 minutes become the raw amount 900000.
    result.amount = vix::Currency::fromRaw(std::int64_t{ParseTimeToMinutes(t)} * 10000);
    return result;
  }
  return {TFilterSumText::Invalid, {}};
}

TVariant FilterConditionValue(int mo, int prop, int op, const TFilterConditionValue& value) {
  if (prop <= fopUnknown || prop > MaxFilterObjProperty)
    throw vix::Exception(QStringLiteral("GetFilterValue(") + FilterObjPropertyName(prop) +
                         QStringLiteral(") not implemented"));
  // Must come before the switch: the editor of a null test is None, which would end in Null
  // instead of the empty variant.
  if (isNullTest(op)) return TVariant();
  switch (FilterValueEditorOf(mo, prop, op)) {
    case E::Text:
      return TVariant(value.Text);
    case E::Date:
      return TVariant(std::int32_t{value.Day});
    case E::DayCombo:
      // The stored number is the row plus one. An index outside the combo is clamped, so -1 is
      // stored as 1 and 12 as 9.
      return TVariant(std::int32_t(comboIndex(value.Index, 9) + 1));
    case E::MonthCombo:
      return TVariant(std::int32_t(comboIndex(value.Index, 12) + 1));
    case E::KindCombo:
      // Stored as the row itself, without the plus one of the day and month combos.
      return TVariant(std::int32_t(comboIndex(value.Index, 9)));
    case E::KoormusSpin:
      return TVariant(value.Number);
    case E::PeriodSpin:
      return TVariant(static_cast<std::int32_t>(value.Number));
    case E::Duration:
      return TVariant(ParseTimeToMinutes(value.Text.trimmed()));
    case E::Reference:
      // The object wins over the list; the model's setters clear one when they set the other. With
      // neither set the result is an empty variant.
      if (value.BO) return TVariant(value.BO);
      if (value.List) return TVariant(value.List);
      return TVariant();
    case E::Sum: {
      const TFilterSumText sum = ParseFilterSumText(value.Text);
      const auto variant = static_cast<TVarType>(vix::lib::varVariant);
      switch (sum.kind) {
        case TFilterSumText::Empty:
          return TVariant();
        case TFilterSumText::Percent:
          // The leading number tells the two layouts apart: 1 heads four elements, 2 heads three.
          // "12,5%" becomes [1, 12.5, variable, base variable].
          return TVariant::OfArray(variant, {TVariant(std::int32_t{1}), TVariant(sum.amount), TVariant(value.CalcVar1),
                                             TVariant(value.CalcVar2)});
        case TFilterSumText::Duration:
          return TVariant::OfArray(variant,
                                   {TVariant(std::int32_t{2}), TVariant(sum.amount), TVariant(value.CalcVar1)});
        // Leaves only the inner switch and so reaches the throw below, which quotes the text as
        // typed, untrimmed.
        case TFilterSumText::Invalid:
          break;
      }
      throw vix::Exception(QLatin1Char('\'') + value.Text + QStringLiteral("' ei ole protsent ega kestus"));
    }
    case E::None:
      break;
  }
  // The yes/no properties and the plan's state: the operator says it all.
  return TVariant::Null();
}

bool FilterConditionHasValue(int mo, int prop, int op, const TFilterConditionValue& value) {
  switch (FilterValueEditorOf(mo, prop, op)) {
    case E::Text:
      return !value.Text.isEmpty();
    case E::Duration:
      return !value.Text.trimmed().isEmpty();
    case E::Reference:
      // A composed list without members counts as no value.
      return value.BO || (value.List && value.List->GetCount() > 0);
    case E::Sum:
      switch (ParseFilterSumText(value.Text).kind) {
        case TFilterSumText::Percent:
          return value.CalcVar1 && value.CalcVar2;
        case TFilterSumText::Duration:
          return value.CalcVar1 != nullptr;
        // Covers both an empty and an unreadable text, so OK stays closed for a text on which
        // FilterConditionValue would raise.
        default:
          return false;
      }
    // None lands here too: a condition whose operator says everything is complete without an
    // entry.
    default:
      return true;
  }
}

IAnyBOList SumConditionCalcVars(IOPF& dm) {
  const TGUID cls = BOClassGUID(cid::IBOCalcVariable);
  auto filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("Source"), ftoEq, TVariant(QStringLiteral("cvsGraafik")));
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  // The query narrows by source only; the kind is tested on the loaded objects through Liik(), and
  // an object that is not a TBOCalcVar is dropped as well.
  return filter->Execute()->Select([](const IBaseBO& bo) {
    auto var = std::dynamic_pointer_cast<TBOCalcVar>(bo);
    return var && (var->Liik() == cvkMinutes || var->Liik() == cvkLuusH);
  });
}

IAnyBOList AllStaticLists(IOPF& dm) {
  const TGUID cls = BOClassGUID(cid::IBOFilter);
  auto filter = dm.CreateFilterFor(cls);
  filter->GetRoot()->AddTermAND(cls, QStringLiteral("IsStaticList"), ftoEq, TVariant(true));
  filter->AddOrderBy(cls, QStringLiteral("Name"), false);
  return filter->Execute();
}

QString FilterReferenceText(const IBaseBO& bo, const IAnyBOList& list) {
  if (bo) return bo->GetCaption();
  return list ? list->GetCaptions(QStringLiteral(", ")) : QString();
}

// -- TFiltriTingimusModel

namespace {

// Keeps `chosen` when `strings` offers it, else the only item, else nothing.
int keepOrSingle(const TFilterStrings& strings, int chosen) {
  for (const auto& item : strings)
    if (item.second == chosen) return chosen;
  // With several items and none kept the choice falls back to -1, so the user has to choose; an
  // empty list gives -1 too.
  return strings.size() == 1 ? strings.front().second : -1;
}

}  // namespace

void TFiltriTingimusModel::Init(const TOnGetMainObjectsEvent& event) {
  TFilterMainObjects objects = 0;
  // Starts empty, so an unset event, or one that adds nothing, offers no main object.
  if (event) event(objects);
  mainObjects_.clear();
  FillFilterMainObjectStrings(mainObjects_, objects);
  properties_.clear();
  operators_.clear();
  mo_ = prop_ = op_ = -1;
  value_ = {};
}

void TFiltriTingimusModel::ChooseMainObject(int mo, const TOnGetObjectPropsEvent& event) {
  mo_ = mo;
  TFilterObjProperties props = 0;
  // The range test keeps -1 from being cast to the enumeration. The set then stays empty, and the
  // property and operator choices below it empty as well.
  if (event && mo > fmoUnknown && mo <= MaxFilterMainObject) event(static_cast<TFilterMainObject>(mo), props);
  properties_.clear();
  FillFilterPropertyStrings(properties_, props);
  ChooseProperty(keepOrSingle(properties_, prop_));
}

void TFiltriTingimusModel::ChooseProperty(int prop) {
  // Read before prop_ and op_ change, because all three are computed from the current choices and
  // could not be recovered afterwards.
  const E editor = Editor();
  const int cls = ValueClassId();
  const bool list = ComposesList();
  prop_ = prop;
  operators_.clear();
  if (mo_ >= 0 && prop_ >= 0) FillFilterOperatorStrings(operators_, prop_, FilterPropertyOperators(mo_, prop_));
  op_ = keepOrSingle(operators_, op_);
  ResetValueIfEditorChanged(editor, cls, list);
}

void TFiltriTingimusModel::ChooseOperator(int op) {
  const E editor = Editor();
  const int cls = ValueClassId();
  const bool list = ComposesList();
  op_ = op;
  ResetValueIfEditorChanged(editor, cls, list);
}

void TFiltriTingimusModel::ResetValueIfEditorChanged(E before, int classBefore, bool listBefore) {
  // The editor alone is not enough. Going from ftoEq to ftoIN on fopAmet keeps the Reference
  // editor and the class but changes a single object into a list; going to ftoLike on
  // fopAnalyytika keeps the editor but changes the class.
  if (Editor() == before && ValueClassId() == classBefore && ComposesList() == listBefore) return;
  const IBaseBO calcVar = value_.CalcVar1;
  value_ = {};
  value_.CalcVar1 = calcVar;  // bePar1 is not the value editor
}

E TFiltriTingimusModel::Editor() const { return FilterValueEditorOf(mo_, prop_, op_); }

int TFiltriTingimusModel::ValueClassId() const { return FilterValueClassId(mo_, prop_, op_); }

bool TFiltriTingimusModel::ComposesList() const { return FilterValueComposesList(prop_, op_); }

void TFiltriTingimusModel::SetSumText(const QString& text) {
  value_.Text = text;
  // The base variable goes at the moment ShowsBaseVar turns false, so no hidden choice stays
  // behind; typing "%" again means choosing it again.
  if (!FilterSumIsPercent(text)) value_.CalcVar2 = nullptr;
}

// A null object clears both forms, after which the reference counts as not filled.
void TFiltriTingimusModel::SetReferenceBO(const IBaseBO& bo) {
  value_.BO = bo;
  value_.List = nullptr;
}

void TFiltriTingimusModel::SetReferenceList(const IAnyBOList& list) {
  value_.List = list;
  value_.BO = nullptr;
}

bool TFiltriTingimusModel::OKAllowed() const {
  // The operator test is needed in its own right: a combination that is not allowed has the editor
  // None, for which FilterConditionHasValue answers true.
  if (mo_ <= fmoUnknown || prop_ <= fopUnknown || op_ < 0 || !FilterOperatorAllowed(mo_, prop_, op_)) return false;
  return FilterConditionHasValue(mo_, prop_, op_, value_);
}

TVariant TFiltriTingimusModel::FilterValue() const {
  // Maps "nothing chosen" to fopUnknown, which FilterConditionValue refuses with its exception.
  return FilterConditionValue(mo_, prop_ < 0 ? fopUnknown : prop_, op_, value_);
}

ITootajaFilterTermPtr TFiltriTingimusModel::FilterTerm(const QString& name) const {
  const TVariant value = FilterValue();  // raises for a dialog without a property
  // The casts take the main object and the operator as they stand, -1 included, so OKAllowed
  // should hold before the call.
  auto term = std::make_shared<TTootajaFilterNode>(static_cast<TFilterMainObject>(mo_), value,
                                                   static_cast<TFilterTermOperator>(op_),
                                                   static_cast<TFilterObjProperty>(prop_));
  term->SetParamName(name.trimmed());
  return term;
}

}  // namespace qor

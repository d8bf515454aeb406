#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "lib/types.h"
#include "model/filtertlep.h"
#include "model/filtertlepnode.h"
#include "opf/bo.h"
#include "opf/bolist.h"
#include "opf/variant.h"

namespace vix::opf {
class IOPF;
}

// The condition dialog "Tingimus" without a window: which main objects, properties and
// operators it offers (the caller's events decide the first two, the vocabulary of
// model/filtertlep.h the operators), the cascade from one choice to the next, which value
// editor a condition takes, the value as the filter stream stores it, and when OK may close
// the dialog. The widget (shell/filters/dlgfiltritingimus.h) shows this state and hands every
// control change to it.
namespace qor {

// Sets of main objects and properties: bit n stands for the member of ordinal n.
using TFilterMainObjects = std::uint16_t;
using TFilterObjProperties = std::uint32_t;
// The set of the members given (bit n for the member of ordinal n).
constexpr std::uint32_t FilterBitsOf(std::initializer_list<int> members) {
  std::uint32_t m = 0;
  for (int p : members) m |= 1u << p;
  return m;
}
// The main objects a condition may look at (none when the event is unset).
using TOnGetMainObjectsEvent = std::function<void(TFilterMainObjects& objects)>;
// The properties a condition may compare for a main object (none when the event is unset).
using TOnGetObjectPropsEvent = std::function<void(TFilterMainObject object, TFilterObjProperties& props)>;

// The editor a condition's value is entered in.
enum class TFilterValueEditor {
  None,         // no value: the two null tests, the yes/no properties, "on sama mis töölepingulisas"
  Text,         // a text
  Date,         // a date edit 100 wide: the day number
  DayCombo,     // Monday .. Sunday, "püha eelne", "riigipüha": 1..9
  MonthCombo,   // the twelve long month names: 1..12
  KindCombo,    // the activity kinds: 0..8
  KoormusSpin,  // 0..1 by 0.125, 100 wide
  PeriodSpin,   // 1..12, 100 wide
  Duration,     // a duration "h:mm", centred: minutes
  Reference,    // an object, or a composed list for the two list operators
  Sum,          // a percentage ("12,5%") or a duration, with the variables of the sum
};

// The editor of a condition; None for an operator the property does not take.
TFilterValueEditor FilterValueEditorOf(int mo, int prop, int op);
// The class of a reference value (persons 1, contracts 2, annexes 3, positions 4, subunits 5,
// work-hours methods 18, norm-hours methods 16, work types 7, pay types 6 or extra-pay kinds
// 28 with fmoLisatasu, analytics codes 21 or classes 31 for "klass on"/"klass ei ole", static
// lists 0, restriction sets 49); -1 for a property that holds no object.
int FilterValueClassId(int mo, int prop, int op);
// Whether the value is a list composed in "Koosta nimekiri": the two list operators on the
// contract, annex, position, work type, pay type, analytics and restriction properties.
bool FilterValueComposesList(int prop, int op);

QStringList FilterDayComboItems();    // the Estonian weekday names Monday .. Sunday, then the two holiday kinds
QStringList FilterMonthComboItems();  // the twelve long month names
QStringList FilterKindComboItems();   // "Tegevus" .. "Puudumine"
// What the sum edit accepts: a percentage with up to two decimals (the format's decimal
// separator) and "%", or a duration.
QString FilterSumInputMask();

// A sum text read: a percentage (the amount in hundredths of a per cent as a fixed-point
// value, "50%" = 50), a duration (the minutes as a fixed-point value), nothing, or a text
// that is neither.
struct TFilterSumText {
  enum Kind { Empty, Percent, Duration, Invalid } kind = Empty;
  vix::Currency amount;
};
TFilterSumText ParseFilterSumText(const QString& text);
inline bool FilterSumIsPercent(const QString& text) { return text.trimmed().endsWith(u'%'); }

// What the value editors hold. The widget writes each control's change here.
struct TFilterConditionValue {
  QString Text;                     // text, duration and sum edits
  vix::TIntDate Day = vix::NoDate;  // the date edit
  int Index = 0;                    // the day, month and activity-kind combos
  double Number = 0;                // the spins
  vix::opf::IBaseBO BO;             // the chosen object
  vix::opf::IAnyBOList List;        // the composed list
  vix::opf::IBaseBO CalcVar1;       // the sum's variable (bePar1)
  vix::opf::IBaseBO CalcVar2;       // the percentage's base variable
};

// The value of a condition as the filter stream stores it: nothing for the null tests; a
// text; the day number (NoDate when empty); 1..9, 1..12, 0..8 from the combos; the spin's
// number; minutes; null for the properties without a value; the object, else the list; for
// "summa" nothing when the text is empty, [1, percentage, variable, base variable] for a
// percentage and [2, minutes, variable] for a duration, the amounts as fixed-point values.
// A property without a value form raises vix::Exception
// "GetFilterValue(<member name>) not implemented"; a sum text that is neither raises
// "'<text>' ei ole protsent ega kestus".
vix::opf::TVariant FilterConditionValue(int mo, int prop, int op, const TFilterConditionValue& value);
// Whether the value editor holds a value the condition can use: a text, a duration, an object
// or a list with members; a sum of either form with its variables (a percentage with the base
// variable too). Editors without a text (dates, combos, spins) always hold one.
bool FilterConditionHasValue(int mo, int prop, int op, const TFilterConditionValue& value);

// The calculated variables a sum condition may use: kind cvkMinutes or cvkLuusH, source
// cvsGraafik, by name.
vix::opf::IAnyBOList SumConditionCalcVars(vix::opf::IOPF& dm);
// Every static list of every class, by name.
vix::opf::IAnyBOList AllStaticLists(vix::opf::IOPF& dm);
// The text a reference edit shows: the object's caption, else the list members' captions
// joined by ", ".
QString FilterReferenceText(const vix::opf::IBaseBO& bo, const vix::opf::IAnyBOList& list);

// The cascade of the three choices. Ordinals -1 mean nothing chosen.
class TFiltriTingimusModel {
 public:
  // Asks the main objects (none when `event` is unset) and empties the other choices.
  void Init(const TOnGetMainObjectsEvent& event);
  const TFilterStrings& MainObjects() const { return mainObjects_; }
  const TFilterStrings& Properties() const { return properties_; }
  const TFilterStrings& Operators() const { return operators_; }
  int MainObject() const { return mo_; }
  int Property() const { return prop_; }
  int Operator() const { return op_; }

  // Chooses a main object and refills the properties (`event`; none when unset), keeping the
  // chosen one when still offered and choosing a single one at once; then refills the
  // operators the same way.
  void ChooseMainObject(int mo, const TOnGetObjectPropsEvent& event);
  // Chooses a property and refills the operators, keeping the chosen one when still offered
  // and choosing a single one at once.
  void ChooseProperty(int prop);
  void ChooseOperator(int op);

  TFilterValueEditor Editor() const;
  int ValueClassId() const;
  bool ComposesList() const;
  // The sum's variable is asked only for "summa"; its base variable while the sum text ends
  // with "%".
  bool ShowsCalcVar() const { return prop_ == fopCalc; }
  bool ShowsBaseVar() const { return Editor() == TFilterValueEditor::Sum && FilterSumIsPercent(value_.Text); }

  const TFilterConditionValue& Value() const { return value_; }
  TFilterConditionValue& Value() { return value_; }
  // The sum text; when it stops ending in "%" the base variable is dropped.
  void SetSumText(const QString& text);
  // A chosen object replaces a composed list, a composed list replaces the object.
  void SetReferenceBO(const vix::opf::IBaseBO& bo);
  void SetReferenceList(const vix::opf::IAnyBOList& list);

  // OK closes the dialog with a property, an operator and, where the operator takes one, a
  // value.
  bool OKAllowed() const;
  // GetFilterValue: FilterConditionValue of the choices.
  vix::opf::TVariant FilterValue() const;
  // A new employee term of the choices named `name` trimmed.
  ITootajaFilterTermPtr FilterTerm(const QString& name) const;

 private:
  // The value is kept while the editor, its class and the list form stay the same.
  void ResetValueIfEditorChanged(TFilterValueEditor before, int classBefore, bool listBefore);
  TFilterStrings mainObjects_, properties_, operators_;
  int mo_ = -1, prop_ = -1, op_ = -1;
  TFilterConditionValue value_;
};

}  // namespace qor

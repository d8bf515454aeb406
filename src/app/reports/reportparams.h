#pragma once
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "lib/exception.h"
#include "lib/types.h"
#include "model/enums.h"
#include "opf/dm.h"
#include "opf/variant.h"

namespace vix::rep {
class TBOReport;
}

// How the PDF reports read their parameters: by name from the definition's parameters,
// whose values the launch set (the parameter window's, else the definition's defaults). A
// Null value is an unticked or empty parameter; a parameter the definition does not have
// reads as Null. Every PDF report reads its parameters through these rules, so that one
// value means the same in every report.
namespace qor {

// The value rules, on one parameter value.
namespace repparam {

// The value as text: strings as they are, whole numbers in decimal, Booleans "1" or "0",
// a business object its identity in decimal, an array its elements' texts joined by ",";
// empty for Null and every other kind.
QString Text(const vix::opf::TVariant& value);
// Not Null and true: a true Boolean, a non-zero whole number, or a text that reads as a
// non-zero integer or "true" (letter case ignored).
bool IsTrue(const vix::opf::TVariant& value);
// Whether the parameter of this name counts as set when its value is Null (letter case
// ignored): "PrintTimestamp", "TablePerPage" and "PagePerTable".
bool NullMeansTrue(const QString& name);
// The switch `name`: IsTrue, except that Null is true for the names of NullMeansTrue.
bool Flag(const QString& name, const vix::opf::TVariant& value);
// Whether the value's text contains the digit n (0..9): a check list of single digits
// such as "1,3" holds 1 and 3.
bool HasDigit(const vix::opf::TVariant& value, int digit);
// The value's text as a comma list of integers, in order, each once: items that are no
// integers (after trimming) are skipped, and so is an integer met before.
std::vector<int> IntList(const vix::opf::TVariant& value);
// The value's text as an integer (trimmed); `def` for Null and for a text that is none.
int Int(const vix::opf::TVariant& value, int def);
// The member of E named by the value's text (letter case ignored, vix member names);
// `def` for Null and for a name that is no member.
template <class E>
E Enum(const vix::opf::TVariant& value, E def) {
  if (value.IsEmptyOrNull()) return def;
  return enumFromName<E>(Text(value).trimmed()).value_or(def);
}
// The value as a day: a date (its whole days), a whole number, or a text that reads as an
// integer; `def` for Null and anything else.
vix::TIntDate Date(const vix::opf::TVariant& value, vix::TIntDate def);
// The names of a set text: the value's text split at commas, with or without enclosing
// brackets ("laeSumma,laeCount", "[laeCount, laeSumma]"), each name trimmed; empty names
// are skipped, so "" and "[]" give none.
QStringList SetNames(const vix::opf::TVariant& value);
// The members of E that a set text names (SetNames; a name matched without regard to case,
// vix member names), in enumeration order whatever the text's order, each once. A name
// that is no member raises vix::Exception "Invalid property element: <name>".
template <class E>
std::vector<E> SetMembers(const vix::opf::TVariant& value) {
  std::vector<E> members;
  for (const QString& name : SetNames(value)) {
    const std::optional<E> member = enumFromName<E>(name);
    if (!member) throw vix::Exception(QStringLiteral("Invalid property element: ") + name);
    members.push_back(*member);
  }
  std::sort(members.begin(), members.end());
  members.erase(std::unique(members.begin(), members.end()), members.end());
  return members;
}

}  // namespace repparam

// The rules over a definition's parameters by name.
class TReportParamReader {
 public:
  explicit TReportParamReader(vix::rep::TBOReport& definition) : definition_(definition) {}

  // The parameter's value; Null when the definition has no such parameter.
  vix::opf::TVariant Value(const QString& name) const;
  bool IsNull(const QString& name) const { return Value(name).IsEmptyOrNull(); }
  QString Text(const QString& name) const { return repparam::Text(Value(name)); }
  bool IsTrue(const QString& name) const { return repparam::IsTrue(Value(name)); }
  bool Flag(const QString& name) const { return repparam::Flag(name, Value(name)); }
  bool HasDigit(const QString& name, int digit) const { return repparam::HasDigit(Value(name), digit); }
  std::vector<int> IntList(const QString& name) const { return repparam::IntList(Value(name)); }
  int Int(const QString& name, int def) const { return repparam::Int(Value(name), def); }
  template <class E>
  E Enum(const QString& name, E def) const {
    return repparam::Enum(Value(name), def);
  }
  vix::TIntDate Date(const QString& name, vix::TIntDate def) const { return repparam::Date(Value(name), def); }
  // The object of class C whose identity the parameter holds (an rptBO value), as the data
  // manager gives it by identity (an identity without a row fails when the object is first
  // read); nullptr for Null and 0.
  template <class C>
  std::shared_ptr<C> Object(vix::opf::IOPF& dm, const QString& name) const {
    const int id = Int(name, 0);
    return id ? vix::opf::GetBOOf<C>(dm, id) : nullptr;
  }
  template <class E>
  std::vector<E> Set(const QString& name) const {
    return repparam::SetMembers<E>(Value(name));
  }
  // The parameter's caption without its "&" (the parameter's name when the definition has
  // no such parameter), as messages name it.
  QString Caption(const QString& name) const;
  // vix::Exception "Parameetri "<Caption>" väärtus peab olema määratud!", the message of a
  // required parameter without a value.
  [[noreturn]] void ThrowMissing(const QString& name) const;

 private:
  vix::rep::TBOReport& definition_;
};

}  // namespace qor

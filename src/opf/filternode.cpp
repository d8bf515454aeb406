/*
 * Builds and changes a filter tree in memory: terms combined by AND, OR and NOT, with texts for
 * display, a binary stream form and named parameters. A node is changed in place: when AddWith or
 * Negate needs a new operator above it, the node itself becomes that operator and its former
 * content moves into a clone below, so whoever holds the node still holds the whole condition. The
 * date builders compose conditions from these same calls, and the order of the calls decides the
 * brackets. Saving and loading recurse through the children and then call each class's WriteData
 * or ReadData, which must agree field by field. AppendShape describes a tree as bytes, leaving out
 * the values except those of IN lists, while the parameter classes keep terms rather than values
 * and so follow later changes.
 */
#include "opf/filternode.h"

#include <QIODevice>
#include <array>

#include "lib/varvalue.h"
#include "opf/binstream.h"
#include "opf/bolist.h"
#include "opf/errors.h"
#include "opf/filterstream.h"
#include "opf/text.h"

namespace vix::opf {

namespace {

// Indexed by the number of the enum value, so the order must follow TFilterNodeKind. A name left
// out at the end would leave a null pointer in the array, not a compile error.
const std::array<const char*, 6> kKindNames{"fnkRoot", "fnkTerm", "fnkNOT", "fnkAND", "fnkOR", "fnkParam"};
const std::array<const char*, 21> kOperatorNames{
    "ftoConst",         "ftoEq",         "ftoLT",      "ftoGT",      "ftoLTEq",      "ftoGTEq",        "ftoNotEq",
    "ftoBetween",       "ftoNotBetween", "ftoIsNULL",  "ftoNotNULL", "ftoStarting",  "ftoNotStarting", "ftoContaining",
    "ftoNotContaining", "ftoLike",       "ftoNotLike", "ftoExists",  "ftoNotExists", "ftoIN",          "ftoNotIN"};

// A null pointer fails the cast as well, so it raises the same error as a node of a foreign class.
IFilterNodeInternalPtr asTreeNode(const IFilterNodePtr& node) {
  auto n = std::dynamic_pointer_cast<IFilterNodeInternal>(node);
  if (!n) throw EOPFError(QStringLiteral("Not a filter tree node"));
  return n;
}

// Compares addresses, not content, and counts the top node itself. AddWith relies on this to keep
// the tree free of cycles, on which every recursive walk here would never end.
bool contains(const IFilterNodeInternal& tree, const IFilterNodeInternal* node) {
  if (&tree == node) return true;
  for (const auto& child : tree.Children())
    if (contains(*child, node)) return true;
  return false;
}

// Writes the eight bytes as they lie in memory, so a shape can be compared within one process but
// is no format to store.
void appendInt(QByteArray& shape, qint64 v) { shape.append(reinterpret_cast<const char*>(&v), sizeof v); }

// The length goes first so that neighbouring texts cannot run together: "ab" then "c" gives other
// bytes than "a" then "bc".
void appendText(QByteArray& shape, const QString& s) {
  appendInt(shape, s.size());
  shape.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// Keeps the variant's exact type, not just its number, by passing the small integer types through
// ToInt64 and then narrowing them. Types without a case of their own, arrays and objects among
// them, pass on only their type code.
lib::VarValue toVarValue(const TVariant& v) {
  using lib::VarValue;
  switch (v.VarType()) {
    case varEmpty:
      return VarValue();
    case varNull:
      return VarValue::Null();
    case varSmallint:
      return VarValue::SmallInt(static_cast<std::int16_t>(v.ToInt64()));
    case varInteger:
      return VarValue::Int(v.ToInt32());
    case varShortInt:
      return VarValue::ShortInt(static_cast<std::int8_t>(v.ToInt64()));
    case varByte:
      return VarValue::Byte(static_cast<std::uint8_t>(v.ToInt64()));
    case varWord:
      return VarValue::Word(static_cast<std::uint16_t>(v.ToInt64()));
    case varLongWord:
      return VarValue::LongWord(static_cast<std::uint32_t>(v.ToInt64()));
    case varInt64:
      return VarValue::Int64(v.ToInt64());
    case varUInt64:
      return VarValue::UInt64(v.ToUInt64());
    case varSingle:
      return VarValue::Single(static_cast<float>(v.ToDouble()));
    case varDouble:
      return VarValue::Double(v.ToDouble());
    case varDate:
      return VarValue::Date(v.ToDouble());
    case varCurrency:
      return VarValue::Curr(v.ToCurrency());
    case varBoolean:
      return VarValue::Bool(v.ToBool());
    case varOleStr:
      return VarValue::OleStr(v.ToString());
    case varString:
      return VarValue::AnsiString(v.ToString());
    case varUString:
      return VarValue::String(v.ToString());
    default:
      return VarValue::Opaque(v.VarType());
  }
}

// Dates go into terms as plain 32-bit integers, not as varDate. The braces make the compiler
// refuse a TIntDate that would not fit.
TVariant dateValue(TIntDate d) { return TVariant(std::int32_t{d}); }

}  // namespace

// A number outside the table comes back as digits, so error texts can name a kind that was never
// valid.
QString FilterNodeKindName(int kind) {
  return kind >= 0 && kind <= MaxFilterNodeKind ? QLatin1String(kKindNames[kind]) : QString::number(kind);
}

QString FilterTermOperatorName(int op) {
  return op >= 0 && op <= MaxFilterTermOperator ? QLatin1String(kOperatorNames[op]) : QString::number(op);
}

QString FilterValueText(const TVariant& value) { return lib::VariantToText(toVarValue(value)); }

namespace {

// FilterTreeText of a node for the node's own texts, which never raise: a tree no save writes
// (an operand of a kind no tree holds) shows the node's debug text.
QString treeTextOrDebug(const IFilterNode& node, const TFilterTermList* terms) {
  try {
    // FilterTreeText raises for a malformed operator anywhere below this node, and the whole text
    // is then replaced by the debug text of this one node.
    return FilterTreeText(node, terms);
  } catch (const vix::Exception&) {
    return node.GetDebugText();
  }
}

}  // namespace

QString EmptyFilterText() { return QStringLiteral("<tingimusi ei ole>"); }

// Terms are asked for their own display text and operators are spelled out around it, with `terms`
// handed down unchanged. Unlike the nodes' own text methods this one raises on a malformed tree.
QString FilterTreeText(const IFilterNode& node, const TFilterTermList* terms) {
  const TFilterNodeKind kind = node.GetKind();
  const int count = node.GetCount();
  switch (kind) {
    case fnkTerm:
      return node.GetDisplayText(terms);
    case fnkRoot:
      // A root that has children leaves the switch and ends at the error below, as a parameter
      // node does: AddWith changes a root's kind once it takes a child.
      if (count == 0) return EmptyFilterText();
      break;
    case fnkNOT:
      if (count != 1) throw EOPFError(QStringLiteral("Node fnkNOT has %1 operands").arg(count));
      return QStringLiteral("ei ole täidetud tingimus \"") + FilterTreeText(*node.GetChild(0), terms) +
             QLatin1Char('"');
    case fnkAND:
    case fnkOR: {
      if (count == 0) throw EOPFError(QStringLiteral("Node %1 has no operands").arg(FilterNodeKindName(kind)));
      const QString caption = kind == fnkAND ? QStringLiteral("JA") : QStringLiteral("VÕI");
      // Each round of the loop closes the bracket of the operand before it and opens the next, and
      // the return closes the last. Three operands give "(a) JA (b) JA (c)", a single one just
      // "(a)".
      QString text = QLatin1Char('(') + FilterTreeText(*node.GetChild(0), terms);
      for (int i = 1; i < count; ++i)
        text += QStringLiteral(") ") + caption + QStringLiteral(" (") + FilterTreeText(*node.GetChild(i), terms);
      return text + QLatin1Char(')');
    }
    default:
      break;
  }
  throw EOPFError(QStringLiteral("Unknown Node ") + FilterNodeKindName(kind));
}

// --- TBaseFilterNode ---

IFilterNodePtr TBaseFilterNode::GetChild(int index) const {
  if (index < 0 || index >= GetCount()) throw EOPFError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return children_[index];
}

QString TBaseFilterNode::GetDebugText() const {
  return ClassName() + QStringLiteral(": ") + FilterNodeKindName(kind_) + QStringLiteral(" ; Operands[") +
         QString::number(GetCount()) + QLatin1Char(']');
}

QString TBaseFilterNode::GetNodeText() const {
  // AND and OR give only their rule here, without the operands; GetDisplayText is the one that
  // spells these out.
  if (kind_ == fnkAND) return QStringLiteral("on täidetud kõik tingimused");
  if (kind_ == fnkOR) return QStringLiteral("on täidetud vähemalt üks tingimus");
  // A negation reads with its operand, a root without conditions in words: a user reads
  // these nodes' texts, never a class or kind name.
  if (kind_ == fnkNOT || (kind_ == fnkRoot && children_.empty())) return treeTextOrDebug(*this, nullptr);
  return ClassName() + QStringLiteral(": ") + FilterNodeKindName(kind_);
}

QString TBaseFilterNode::GetDisplayText(const TFilterTermList* terms) const {
  // Terms must not go on to FilterTreeText, because that calls GetDisplayText for a term and the
  // two would call each other without end.
  if (kind_ == fnkTerm || kind_ == fnkParam) return GetDebugText();
  return treeTextOrDebug(*this, terms);
}

// Returns the new term, not this node, which by then may have become an AND around its former
// content.
IFilterNodePtr TBaseFilterNode::AddTermAND(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                                           const TVariant& value) {
  IFilterNodePtr term = NewTerm(classGUID, propName, op, value);
  AddAND(term);
  return term;
}

IFilterNodePtr TBaseFilterNode::AddTermOR(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                                          const TVariant& value) {
  IFilterNodePtr term = NewTerm(classGUID, propName, op, value);
  AddOR(term);
  return term;
}

// Never returns. Callers rely on this where a case ends with this call and has no break.
void TBaseFilterNode::UnknownKind() const {
  throw vix::Exception(QStringLiteral("Unknown NodeKind: ") + FilterNodeKindName(kind_));
}

// Turns this node into an operator over a copy of what it was. The clone must be taken before the
// children are cleared, since it takes over the child list. With a term a and `second` b under OR,
// this object becomes OR[a', b], where a' is the copy, so an older pointer to a now refers to the
// whole OR. Without `second` the copy is the only operand, as NOT needs.
void TBaseFilterNode::WrapSelf(TFilterNodeKind kind, const IFilterNodeInternalPtr& second) {
  IFilterNodeInternalPtr copy = Clone();
  children_.clear();
  children_.push_back(copy);
  if (second) children_.push_back(second);
  kind_ = kind;
}

// The same operator is extended flat: AND[a, b] with AND c becomes AND[a, b, c]. Another operator
// goes on top: AND[a, b] with OR c becomes OR[AND[a, b], c]. The node is stored by pointer, so
// later changes made through the caller's pointer show in this tree.
void TBaseFilterNode::AddWith(TFilterNodeKind kind, const IFilterNodePtr& node) {
  IFilterNodeInternalPtr n = asTreeNode(node);
  // Checked before anything is changed, so a refused node leaves this tree as it was.
  if (contains(*n, this)) throw EOPFError(QStringLiteral("A filter node cannot contain itself"));
  if (kind_ == kind) {
    children_.push_back(n);
    return;
  }
  switch (kind_) {
    case fnkRoot:
      // An empty root (also one read back from a stream) takes the node as its only child.
      if (!children_.empty()) UnknownKind();
      // The first condition under a root already fixes the operator, though one operand does not
      // need it: AND a gives AND[a], and OR b after that gives OR[AND[a], b].
      children_.push_back(n);
      kind_ = kind;
      return;
    case fnkTerm:
    case fnkNOT:
    case fnkAND:
    case fnkOR:
      WrapSelf(kind, n);
      return;
    default:
      UnknownKind();
  }
}

// AND and OR are put under a NOT as a whole; the negation is not spread over their operands.
// Negating a NOT removes it by taking over the kind and children of its operand, so double
// negations do not pile up.
void TBaseFilterNode::Negate() {
  switch (kind_) {
    case fnkRoot:
      // Both root cases raise: an empty root has no condition to negate, and a root with children
      // is not a form AddWith produces.
      if (children_.empty()) throw vix::Exception(QStringLiteral("Can't apply NOT operation to empty root node"));
      UnknownKind();
    case fnkNOT: {
      if (children_.size() != 1) UnknownKind();
      // The local pointer keeps the operand alive while its child list is copied over children_,
      // which may hold the last other reference to it.
      IFilterNodeInternalPtr child = children_.front();
      kind_ = child->GetKind();
      children_ = child->Children();
      return;
    }
    case fnkTerm:
    case fnkAND:
    case fnkOR:
      WrapSelf(fnkNOT, nullptr);
      return;
    default:
      UnknownKind();
  }
}

IFilterNodePtr TBaseFilterNode::NewTerm(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                                        const TVariant& value) {
  return std::make_shared<TFilterTermNode>(classGUID, propName, op, value);
}

// Builds (until IS NULL OR until >= d) AND from <= d, both ends included. For d = 100 a row from
// 90 until 100 passes, as does one from 90 with no end, while one from 101 fails. The OR must be
// complete before AddAND puts the AND above it; the other way round the date test on `fromProp`
// would fall inside the OR.
IFilterNodePtr TBaseFilterNode::NewValidOnDate(const TGUID& cls, const QString& fromProp, const QString& untilProp,
                                               TIntDate d) {
  if (d == NoDate) throw vix::Exception(QStringLiteral("Kuupaev peab olema maaratud"));
  IFilterNodePtr node = NewTerm(cls, untilProp, ftoIsNULL, TVariant::Null());
  node->AddOR(NewTerm(cls, untilProp, ftoGTEq, dateValue(d)));
  node->AddAND(NewTerm(cls, fromProp, ftoLTEq, dateValue(d)));
  return node;
}

// Differs from NewValidOnDate in that a row without a start date also passes. Both halves are OR
// nodes, so AddAND gives AND[OR, OR] with the second half kept as one operand.
IFilterNodePtr TBaseFilterNode::NewOpenValidOnDate(const TGUID& cls, const QString& fromProp, const QString& untilProp,
                                                   TIntDate d) {
  if (d == NoDate) throw vix::Exception(QStringLiteral("Kuupaev peab olema maaratud"));
  IFilterNodePtr node = NewTerm(cls, untilProp, ftoIsNULL, TVariant::Null());
  node->AddOR(NewTerm(cls, untilProp, ftoGTEq, dateValue(d)));
  IFilterNodePtr from = NewTerm(cls, fromProp, ftoIsNULL, TVariant::Null());
  from->AddOR(NewTerm(cls, fromProp, ftoLTEq, dateValue(d)));
  node->AddAND(from);
  return node;
}

// Passes rows of which at least one end lies within d1..d2. For 10..20 a row from 5 until 15
// passes by its end, but one from 5 until 25 does not, since neither of its ends is inside;
// NewRangeOverlap covers that case.
IFilterNodePtr TBaseFilterNode::NewBoundInRange(const TGUID& cls, const QString& fromProp, const QString& untilProp,
                                                TIntDate d1, TIntDate d2) {
  if (d1 == NoDate || d2 == NoDate)
    throw vix::Exception(QStringLiteral("Nii alates kui kuni kuupaev peavad olema maaratud"));
  IFilterNodePtr node = NewTerm(cls, untilProp, ftoGTEq, dateValue(d1));
  node->AddAND(NewTerm(cls, untilProp, ftoLTEq, dateValue(d2)));
  IFilterNodePtr from = NewTerm(cls, fromProp, ftoGTEq, dateValue(d1));
  from->AddAND(NewTerm(cls, fromProp, ftoLTEq, dateValue(d2)));
  node->AddOR(from);
  return node;
}

// A row overlaps when it starts inside d1..d2, or starts by d1 and has not ended before d1. For
// 10..20, rows 15..16 and 5..10 pass, 5..9 and 21..30 do not.
IFilterNodePtr TBaseFilterNode::NewRangeOverlap(const TGUID& cls, const QString& fromProp, const QString& untilProp,
                                                TIntDate d1, TIntDate d2) {
  if (d1 == NoDate) throw vix::Exception(QStringLiteral("Alguskuupaev peab olema maaratud"));
  // With no upper date it is enough that the row has not ended before d1, so the start is not
  // tested at all.
  if (d2 == NoDate) {
    IFilterNodePtr node = NewTerm(cls, untilProp, ftoIsNULL, TVariant::Null());
    node->AddOR(NewTerm(cls, untilProp, ftoGTEq, dateValue(d1)));
    return node;
  }
  IFilterNodePtr node = NewTerm(cls, fromProp, ftoGTEq, dateValue(d1));
  node->AddAND(NewTerm(cls, fromProp, ftoLTEq, dateValue(d2)));
  IFilterNodePtr before = NewTerm(cls, fromProp, ftoLTEq, dateValue(d1));
  // Built as a node of its own so that the OR over the end date stays one operand of the AND;
  // added to `before` piece by piece, the null test would hold without the start test.
  IFilterNodePtr until = NewTerm(cls, untilProp, ftoGTEq, dateValue(d1));
  until->AddOR(NewTerm(cls, untilProp, ftoIsNULL, TVariant::Null()));
  before->AddAND(until);
  node->AddOR(before);
  return node;
}

// Either date may be missing here without an error, and each one given adds its own test. For
// 10..20 a row with no start until 12 passes, and one from 21 fails. A row with neither date
// passes by the first operand.
IFilterNodePtr TBaseFilterNode::NewOpenRangeOverlap(const TGUID& cls, const QString& fromProp, const QString& untilProp,
                                                    TIntDate d1, TIntDate d2) {
  IFilterNodePtr node = NewTerm(cls, fromProp, ftoIsNULL, TVariant::Null());
  node->AddAND(NewTerm(cls, untilProp, ftoIsNULL, TVariant::Null()));
  IFilterNodePtr open;
  const bool has1 = d1 != NoDate, has2 = d2 != NoDate;
  if (has1) {
    open = NewTerm(cls, untilProp, ftoIsNULL, TVariant::Null());
    open->AddOR(NewTerm(cls, untilProp, ftoGTEq, dateValue(d1)));
  }
  if (has2) {
    IFilterNodePtr from = NewTerm(cls, fromProp, ftoIsNULL, TVariant::Null());
    from->AddOR(NewTerm(cls, fromProp, ftoLTEq, dateValue(d2)));
    if (open)
      open->AddAND(from);
    else
      open = from;
  }
  // With neither date given there is nothing to restrict, so the second operand becomes a test
  // that holds for each row with an identity.
  if (!open) open = NewTerm(cls, QStringLiteral("ID"), ftoNotNULL, TVariant::Null());
  node->AddOR(open);
  return node;
}

// Copies the child list but not the children: the original and the copy then hold the same operand
// nodes, and a change to one of these shows in both.
IFilterNodeInternalPtr TBaseFilterNode::Clone() const { return NewInstance(kind_, children_); }

// Reads the kind, then for NOT, AND and OR a count and the children, and last the class's own
// fields. SaveToStream writes in this order, so a change to one must be made in the other.
void TBaseFilterNode::LoadFromStream(TFilterStreamReader& reader) {
  reader.Enter();
  const std::uint8_t kind = reader.ReadByte("node kind");
  // Checked while it is still a plain byte, before the cast to the enum that indexes the name
  // table.
  if (kind > MaxFilterNodeKind) reader.Fail(QStringLiteral("node kind %1 is unknown").arg(kind));
  kind_ = static_cast<TFilterNodeKind>(kind);
  children_.clear();
  if (kind_ == fnkNOT || kind_ == fnkAND || kind_ == fnkOR) {
    const std::int32_t count = reader.ReadCount("child count", 1);
    // NOT takes exactly one operand, while AND and OR may have a single one, as the first
    // condition added to a root leaves them.
    if (kind_ == fnkNOT ? count != 1 : count == 0)
      reader.Fail(QStringLiteral("%1 node with %2 children").arg(FilterNodeKindName(kind_)).arg(count));
    for (std::int32_t i = 0; i < count; ++i) {
      // The kind passed here is only a placeholder, replaced by the one the child reads from its
      // own record.
      IFilterNodeInternalPtr child = CreateNode(kind_);
      child->LoadFromStream(reader);
      children_.push_back(child);
    }
  }
  ReadData(reader);
  reader.Leave();
}

void TBaseFilterNode::SaveToStream(QIODevice& stream) const {
  const char kind = static_cast<char>(kind_);
  if (stream.write(&kind, 1) != 1) throw EBOError(QStringLiteral("Stream write error"));
  // A root or a term writes no count, and the reader expects none for these kinds.
  if (kind_ == fnkNOT || kind_ == fnkAND || kind_ == fnkOR) {
    writeInt32(stream, GetCount());
    for (const auto& child : children_) child->SaveToStream(stream);
  }
  WriteData(stream);
}

// The node's address is part of the shape, so equal content in other nodes gives another shape,
// and a shape means something only while its nodes live. The count before the children keeps
// nesting apart: AND[a, b] differs from AND[a] followed by b.
void TBaseFilterNode::AppendShape(QByteArray& shape) const {
  appendInt(shape, reinterpret_cast<qintptr>(static_cast<const IFilterNode*>(this)));
  appendInt(shape, kind_);
  appendInt(shape, GetCount());
  for (const auto& child : children_) child->AppendShape(shape);
}

// --- TBaseFilterTermNode ---

QString TBaseFilterTermNode::GetDebugText() const {
  return TBaseFilterNode::GetDebugText() + QStringLiteral(" ; '") + paramName_ + QStringLiteral("' = ") +
         GetValueText();
}

// Trimmed because TFilterParameter::Matches compares names exactly, letter case included.
void TBaseFilterTermNode::SetParamName(const QString& name) { paramName_ = trimText(name); }

// The ordinal test comes first, so the dates the builders store as integers count as numbers; only
// a varDate value is fvkDate.
TFilterValueKind TBaseFilterTermNode::GetValueKind() const {
  if (value_.IsOrdinal()) return fvkNumber;
  if (value_.IsString()) return fvkText;
  switch (value_.VarType()) {
    case varDate:
      return fvkDate;
    case varUnknown:
      return fvkBO;
    default:
      return fvkOther;
  }
}

QString TBaseFilterTermNode::GetValueText() const { return FilterValueText(value_); }

IFilterNodeInternalPtr TBaseFilterTermNode::Clone() const {
  IFilterNodeInternalPtr copy = TBaseFilterNode::Clone();
  // NewInstance is left to the derived class and may return a node without these fields; such a
  // copy keeps just its kind and children.
  if (auto term = std::dynamic_pointer_cast<TBaseFilterTermNode>(copy)) {
    term->paramName_ = paramName_;
    term->value_ = value_;
  }
  return copy;
}

void TBaseFilterTermNode::AppendShape(QByteArray& shape) const {
  // The value is left out here, so giving a term another value does not change its shape.
  TBaseFilterNode::AppendShape(shape);
  appendText(shape, paramName_);
}

void TBaseFilterTermNode::ReadData(TFilterStreamReader& reader) {
  // The kind has been read by now and decides the layout: only a term has a parameter name and
  // value in its record.
  if (GetKind() != fnkTerm) return;
  paramName_ = reader.ReadUString("parameter name length");
  value_ = reader.ReadValue();
}

void TBaseFilterTermNode::WriteData(QIODevice& stream) const {
  if (GetKind() != fnkTerm) return;
  writeUString(stream, paramName_);
  WriteFilterValue(stream, value_);
}

// --- TFilterTermNode ---

TFilterTermNode::TFilterTermNode(const TGUID& classGUID, const QString& propName, TFilterTermOperator op,
                                 const TVariant& value)
    : TBaseFilterTermNode(fnkTerm), classGUID_(classGUID), propName_(propName), operator_(op) {
  SetValue(value);
}

QString TFilterTermNode::GetDebugText() const {
  QString text = ClassName() + QStringLiteral(": ") + FilterNodeKindName(GetKind());
  if (GetKind() == fnkTerm) {
    // A term reads, for example, "fnkTerm ({GUID}.ID ftoEq 7) AS 'p'", the last part only when it
    // has a parameter name.
    text += QStringLiteral(" (") + GUIDToString(classGUID_) + QLatin1Char('.') + propName_ + QLatin1Char(' ') +
            FilterTermOperatorName(operator_) + QLatin1Char(' ') + GetValueText() + QLatin1Char(')');
    if (!GetParamName().isEmpty()) text += QStringLiteral(" AS '") + GetParamName() + QLatin1Char('\'');
  } else if (GetKind() == fnkAND || GetKind() == fnkOR) {
    text += QStringLiteral(" (");
    for (const auto& child : Children()) text += QLatin1Char('[') + child->GetDebugText() + QLatin1Char(']');
    text += QLatin1Char(')');
  }
  return text;
}

IFilterNodeInternalPtr TFilterTermNode::Clone() const {
  switch (GetKind()) {
    case fnkTerm: {
      // The constructor takes no parameter name, so it is set afterwards; without that the copy
      // would drop out of its parameter.
      auto copy = std::make_shared<TFilterTermNode>(classGUID_, propName_, operator_, GetValue());
      copy->SetParamName(GetParamName());
      return copy;
    }
    case fnkAND:
    case fnkOR:
    case fnkNOT:
      // Only the kind and the child list go into the copy of an operator node.
      return std::make_shared<TFilterTermNode>(GetKind(), Children());
    default:
      throw vix::Exception(QStringLiteral("Ei oska kloonida"));
  }
}

IFilterNodeInternalPtr TFilterTermNode::CreateNode(TFilterNodeKind kind) const {
  return std::make_shared<TFilterTermNode>(kind);
}

std::shared_ptr<TBaseFilterNode> TFilterTermNode::NewInstance(TFilterNodeKind kind, TFilterNodeList children) const {
  return std::make_shared<TFilterTermNode>(kind, std::move(children));
}

// A term is negated by its opposite operator where the chain below has one, which keeps the tree
// flat: x < 5 becomes x >= 5. Operators outside the chain, such as ftoBetween and ftoLike, are put
// under a NOT instead.
void TFilterTermNode::Negate() {
  if (GetKind() != fnkTerm) {
    TBaseFilterNode::Negate();
    return;
  }
  // Works in both directions and returns true on a hit, so the chain of || stops at the first pair
  // that holds the operator.
  auto swap = [this](TFilterTermOperator a, TFilterTermOperator b) {
    if (operator_ == a)
      operator_ = b;
    else if (operator_ == b)
      operator_ = a;
    else
      return false;
    return true;
  };
  if (swap(ftoEq, ftoNotEq) || swap(ftoLT, ftoGTEq) || swap(ftoGT, ftoLTEq) || swap(ftoIsNULL, ftoNotNULL) ||
      swap(ftoStarting, ftoNotStarting) || swap(ftoContaining, ftoNotContaining) || swap(ftoIN, ftoNotIN))
    return;
  // The condition moves into a new term below, and this object becomes the NOT, so pointers to it
  // now mean the negated condition.
  SetChildren({std::make_shared<TFilterTermNode>(classGUID_, propName_, operator_, GetValue())});
  SetKind(fnkNOT);
}

// Adds what shapes the statement text of a term. For "=" a new value leaves the shape alone, since
// it is passed as a parameter; for IN and NOT IN the list is added too, as another list means
// another text.
void TFilterTermNode::AppendShape(QByteArray& shape) const {
  TBaseFilterTermNode::AppendShape(shape);
  appendInt(shape, BOClassIDOfGUID(classGUID_));
  shape.append(classGUID_.toRfc4122());
  appendText(shape, propName_);
  appendInt(shape, operator_);
  if (GetKind() == fnkTerm && (operator_ == ftoIN || operator_ == ftoNotIN)) {
    // The identities of an IN are written into the statement text.
    const TVariant v = GetValue();
    appendInt(shape, v.VarType());
    if (v.IsBOList()) {
      if (IAnyBOList list = v.ToBOList()) {
        appendInt(shape, list->GetCount());
        // Objects are told apart by address, in list order, so the same objects in another order
        // give another shape.
        for (const IBaseBO& bo : list->Items()) appendInt(shape, reinterpret_cast<qintptr>(bo.get()));
      }
    } else if (v.IsArray() && v.VarType() != (varArray | varByte)) {
      appendInt(shape, static_cast<qint64>(v.Items().size()));
      for (const TVariant& item : v.Items()) {
        // integers as the statement holds them; any other item by its text
        if (item.IsOrdinal()) {
          // The tag letter keeps an integer item and a text item apart whatever bytes follow, as
          // with the number 7 and the text "7".
          shape.append('i');
          appendInt(shape, item.ToInt64());
        } else {
          shape.append('t');
          appendText(shape, FilterValueText(item));
        }
      }
    }
  }
}

// The base fields come first, as in WriteData. The class fields are read for operator nodes too,
// not only for terms.
void TFilterTermNode::ReadData(TFilterStreamReader& reader) {
  TBaseFilterTermNode::ReadData(reader);
  if (reader.AtEnd()) return;  // a record without class fields (written by a root)
  classGUID_ = BOClassGUID(reader.ReadInt32("class id"));
  propName_ = reader.ReadUString("property name length");
  const std::uint8_t op = reader.ReadByte("operator");
  // Refused before the cast, because the operator later indexes the name table and selects the
  // negation.
  if (op > MaxFilterTermOperator) reader.Fail(QStringLiteral("operator %1 is unknown").arg(op));
  operator_ = static_cast<TFilterTermOperator>(op);
}

// Written for every kind, operators included, because ReadData does not look at the kind either.
// The class goes out as its 32-bit number, which BOClassGUID turns back into a GUID on loading.
void TFilterTermNode::WriteData(QIODevice& stream) const {
  TBaseFilterTermNode::WriteData(stream);
  writeInt32(stream, BOClassIDOfGUID(classGUID_));
  writeUString(stream, propName_);
  const char op = static_cast<char>(operator_);
  if (stream.write(&op, 1) != 1) throw EBOError(QStringLiteral("Stream write error"));
}

// --- TFilterRootNode ---

IFilterNodeInternalPtr TFilterRootNode::CreateNode(TFilterNodeKind kind) const {
  // Nodes below a root are term nodes whatever their kind, since these can hold both conditions
  // and operators.
  return std::make_shared<TFilterTermNode>(kind);
}

std::shared_ptr<TBaseFilterNode> TFilterRootNode::NewInstance(TFilterNodeKind kind, TFilterNodeList children) const {
  // The cast is not tested: a TFilterTermNode is a TBaseFilterNode, and a class that overrides
  // CreateNode must return one as well. A root that has become an operator is therefore copied
  // into a term node when AddWith wraps it.
  auto node = std::dynamic_pointer_cast<TBaseFilterNode>(CreateNode(kind));
  node->SetChildren(std::move(children));
  return node;
}

// --- TFilterParameter and TFilterSQLParams ---

void TFilterParameter::SetValue(const TVariant& value) {
  // One parameter may feed several terms, such as the same date in both halves of a range test,
  // and they all get the value.
  for (const auto& term : terms_) term->SetValue(value);
}

bool TFilterParameter::Matches(const IFilterTerm& term) const {
  // The value kind must agree besides the name, so a text term and a number term of the same name
  // do not share one value.
  return term.GetParamName() == GetName() && term.GetValueKind() == GetValueKind();
}

// Names are not checked for duplicates; Find returns the first entry added under a name.
void TFilterSQLParams::Add(const QString& name, IFilterTermPtr term) { entries_.push_back({name, std::move(term)}); }

IFilterTermPtr TFilterSQLParams::Find(const QString& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.term;
  return nullptr;
}

// Reads the term at the time of the call, so a value set after Add is the one returned. An unknown
// name raises here, where Find returns nullptr.
TVariant TFilterSQLParams::Value(const QString& name) const {
  IFilterTermPtr term = Find(name);
  if (!term) throw vix::Exception(QStringLiteral("Item not found"));
  return term->GetValue();
}

}  // namespace vix::opf

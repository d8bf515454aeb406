/*
 * Holds settings in memory as a tree of stores, each with separate maps for children, binaries,
 * integers, strings and Booleans. The setters check names before they touch a map, so a refused
 * call leaves the stored values as they were. Array methods add no table of their own: they go
 * through the ordinary string and binary values under a prefixed name. Merging folds one tree into
 * another, level by level.
 */
#include "lib/setup.h"

#include <QIODevice>

#include "lib/fnc.h"

namespace vix::lib {

namespace {

// Shared by the setters of simple values; marked noreturn because it always throws.
[[noreturn]] void unnamed(const QString& valueText) {
  throw ESetupStoreError(QStringLiteral("Name of the value \"%1\" must be assigned").arg(valueText));
}

}  // namespace

void CheckSetupText(const QString& text, const QString& what) {
  if (const qsizetype at = LoneSurrogateAt(text); at >= 0) {
    // The position is counted from 0 and a negative one means none was found, so 1 is added for
    // the message.
    throw ESetupStoreError(
        QStringLiteral("%1 has a lone UTF-16 surrogate at character %2: it cannot be stored").arg(what).arg(at + 1));
  }
}

// ---- ISetupStore: arrays

void ISetupStore::SetEnumArray(const QString& name, const std::vector<std::uint8_t>& ordinals,
                               const QStringList& memberNames) {
  // All names are gathered before the store is touched, so a bad ordinal leaves the earlier array
  // in place.
  QStringList names;
  for (std::uint8_t o : ordinals) {
    // With three member names the ordinals 0 to 2 pass and 3 throws.
    if (o >= memberNames.size()) {
      throw ESetupStoreError(QStringLiteral("Ordinal %1 is not a member of the enumeration").arg(o));
    }
    names << memberNames[o];
  }
  SetString(ArrayName(name), names.join(QLatin1Char(',')));
}

std::vector<std::uint8_t> ISetupStore::GetEnumArray(const QString& name, const QStringList& memberNames) const {
  std::vector<std::uint8_t> out;
  for (const QString& item : SplitCommaText(GetString(ArrayName(name), QString()))) {
    // Stays 255 when no name matches, so an unknown item keeps its place in the result.
    std::uint8_t ordinal = 255;
    // Stopping below 255 keeps a real ordinal from being taken for the unknown mark and lets each
    // one fit a byte.
    for (int i = 0; i < memberNames.size() && i < 255; ++i) {
      if (memberNames[i].compare(item, Qt::CaseInsensitive) == 0) {
        ordinal = static_cast<std::uint8_t>(i);
        break;
      }
    }
    out.push_back(ordinal);
  }
  return out;
}

void ISetupStore::DeleteArray(const QString& name, TSetupArrayElements elements) {
  // The element type picks the table: only the binary or only the string under the prefixed name
  // is removed.
  DeleteValue(ArrayName(name), elements == saeInteger ? svkBinary : svkString);
}

// ---- TSetupStore

std::shared_ptr<ISetupStore> TSetupStore::GetSubStore(const QString& name) {
  if (name.isEmpty()) throw ESetupStoreError(QStringLiteral("Name of the substore must be assigned"));
  // The subscript adds an empty pointer for a new name, and the reference lets the next line fill
  // it in place. Later calls then give the same child.
  std::shared_ptr<TSetupStore>& child = subStores_[name];
  if (!child) child = std::make_shared<TSetupStore>();
  return child;
}

TSetupValueKinds TSetupStore::GetValueKinds(const QString& name) const {
  TSetupValueKinds k = 0;
  if (integers_.contains(name)) k |= svkInteger;
  if (strings_.contains(name)) k |= svkString;
  if (booleans_.contains(name)) k |= svkBoolean;
  if (binaries_.contains(name)) k |= svkBinary;
  // An array of "a" lies under "_I_a", so asking about "a" looks there as well. The flag does not
  // tell integers from enumeration members.
  const QString array = ArrayName(name);
  if (binaries_.contains(array) || strings_.contains(array)) k |= svkArray;
  return k;
}

// The order decides when a name is in several tables: integer 5 and string "x" under one name give
// 5. A name with only a binary value gives Null.
VarValue TSetupStore::GetVariant(const QString& name) const {
  if (auto it = integers_.find(name); it != integers_.end()) return VarValue::Int(*it);
  if (auto it = strings_.find(name); it != strings_.end()) return VarValue::String(*it);
  if (auto it = booleans_.find(name); it != booleans_.end()) return VarValue::Bool(*it);
  return VarValue::Null();
}

void TSetupStore::SetVariant(const QString& name, const VarValue& value) {
  switch (value.type()) {
    case varEmpty:
    case varNull:
      // Arrays stay, as they lie under the prefixed name, which this call does not touch.
      DeleteValue(name, svkInteger | svkString | svkBoolean | svkBinary);
      return;
    case varSmallint:
    case varInteger:
    case varShortInt:
    case varByte:
    case varWord:
      SetInteger(name, static_cast<std::int32_t>(value.intValue()));
      return;
    case varLongWord:
    case varInt64:
    case varUInt64: {
      const bool isU = value.type() == varUInt64;
      // An unsigned value is compared as unsigned, so one above the int64 range cannot pass as a
      // negative number. 2147483647 fits and 2147483648 is refused.
      const bool fits = isU ? value.uint64Value() <= static_cast<std::uint64_t>(INT32_MAX)
                            : value.intValue() >= INT32_MIN && value.intValue() <= INT32_MAX;
      if (!fits) {
        const QString number = isU ? QString::number(value.uint64Value()) : QString::number(value.intValue());
        throw ESetupStoreError(QStringLiteral("Integer value \"%1 = %2\" is out of supported range").arg(name, number));
      }
      SetInteger(name,
                 static_cast<std::int32_t>(isU ? static_cast<std::int64_t>(value.uint64Value()) : value.intValue()));
      return;
    }
    case varOleStr:
    case varString:
    case varUString:
      SetString(name, value.text());
      return;
    case varBoolean:
      SetBoolean(name, value.boolValue());
      return;
    default:
      throw ESetupStoreError(
          QStringLiteral("\"%1\" is of unsupported variant type: $%2")
              .arg(name, QString::number(value.type(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
  }
}

void TSetupStore::DeleteValue(const QString& name, TSetupValueKinds kinds) {
  // Each bit is tested by itself, so one call can clear several tables; svkArray matches none of
  // them.
  if (kinds & svkInteger) integers_.remove(name);
  if (kinds & svkString) strings_.remove(name);
  if (kinds & svkBoolean) booleans_.remove(name);
  if (kinds & svkBinary) binaries_.remove(name);
}

void TSetupStore::SetBoolean(const QString& name, bool value) {
  if (name.isEmpty()) unnamed(value ? QStringLiteral("True") : QStringLiteral("False"));
  booleans_.insert(name, value);
}

void TSetupStore::SetInteger(const QString& name, std::int32_t value) {
  if (name.isEmpty()) unnamed(QString::number(value));
  integers_.insert(name, value);
}

void TSetupStore::SetString(const QString& name, const QString& value) {
  if (name.isEmpty()) unnamed(value);
  // Name and value are both checked before the insert, so a refused text leaves the old value in
  // place.
  CheckSetupText(name, QStringLiteral("Name of the value \"%1\"").arg(name));
  CheckSetupText(value, QStringLiteral("String value \"%1\"").arg(name));
  strings_.insert(name, value);
}

bool TSetupStore::GetBinary(const QString& name, QIODevice& stream) const {
  const auto it = binaries_.find(name);
  if (it == binaries_.end()) return false;
  // A short write throws, though the stream may by then hold part of the value.
  if (stream.write(*it) != it->size()) {
    throw ESetupStoreError(QStringLiteral("Cannot write value \"%1\": %2").arg(name, stream.errorString()));
  }
  return true;
}

bool TSetupStore::GetBinary(const QString& name, QByteArray& data) const {
  const auto it = binaries_.find(name);
  // `data` is left alone when the name is absent. GetDynArray relies on this: its empty byte array
  // then yields no elements.
  if (it == binaries_.end()) return false;
  data = *it;
  return true;
}

void TSetupStore::SetBinary(const QString& name, QIODevice& stream) {
  if (name.isEmpty()) throw ESetupStoreError(QStringLiteral("Name of the value object must be assigned"));
  // A sequential device such as a pipe cannot seek, so it is read from where it stands.
  if (!stream.isSequential()) stream.seek(0);
  binaries_.insert(name, stream.readAll());
}

void TSetupStore::SetBinary(const QString& name, const QByteArray& data) {
  if (name.isEmpty()) throw ESetupStoreError(QStringLiteral("Name of the value object must be assigned"));
  binaries_.insert(name, data);
}

// Takes over the content of `other`, whose values win where both hold a name in the same table.
// Names found only here keep their values.
void TSetupStore::mergeFrom(TSetupStore& other) {
  for (auto it = other.subStores_.begin(); it != other.subStores_.end(); ++it) {
    std::shared_ptr<TSetupStore>& mine = subStores_[it.key()];
    // An existing child is merged in place, so those who already hold it see the new values. For a
    // name new here the pointer is taken over, not copied, and both trees share that child.
    if (mine)
      mine->mergeFrom(**it);
    else
      mine = *it;
  }
  // Each table is merged by itself: an integer coming in under a name does not remove a string of
  // that name here.
  for (auto it = other.binaries_.cbegin(); it != other.binaries_.cend(); ++it) binaries_.insert(it.key(), *it);
  for (auto it = other.integers_.cbegin(); it != other.integers_.cend(); ++it) integers_.insert(it.key(), *it);
  for (auto it = other.strings_.cbegin(); it != other.strings_.cend(); ++it) strings_.insert(it.key(), *it);
  for (auto it = other.booleans_.cbegin(); it != other.booleans_.cend(); ++it) booleans_.insert(it.key(), *it);
}

}  // namespace vix::lib

#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "lib/exception.h"
#include "lib/streamable.h"
#include "lib/varvalue.h"

// The settings store: a tree of named stores holding named integers, strings, Booleans and
// binary values, kept in blob fields as one stream (docs/settings-store-format.md).
namespace vix::lib {

enum TSetupValueKind : std::uint8_t { svkInteger = 1, svkString = 2, svkBoolean = 4, svkBinary = 8, svkArray = 16 };
using TSetupValueKinds = std::uint8_t;  // a set of TSetupValueKind bits
inline constexpr TSetupValueKinds svkAll = svkInteger | svkString | svkBoolean | svkBinary | svkArray;

// What the elements of an array value are: integers (kept as a binary value) or members of an
// enumeration (kept as a string of member names).
enum TSetupArrayElements { saeInteger, saeEnumeration };

// A malformed settings stream or a refused name; the message says which.
class ESetupStoreError : public vix::Exception {
 public:
  using vix::Exception::Exception;
};

// Named values in five tables (child stores, binaries, integers, strings, Booleans). Names are
// compared exactly, letter case included; one name may be used in several tables at once.
// Child stores are shared: a child lives as long as someone holds it.
// Arrays are kept under "_I_" + name: integer arrays and fixed-size arrays as a binary value,
// arrays of enumeration members as a string of member names joined by ",".
class ISetupStore {
 public:
  virtual ~ISetupStore() = default;

  virtual int GetSubStoreCount() const = 0;
  // The child of that name, created empty when absent. Throws ESetupStoreError
  // "Name of the substore must be assigned" for an empty name.
  virtual std::shared_ptr<ISetupStore> GetSubStore(const QString& name) = 0;
  virtual bool HasSubStore(const QString& name) const = 0;  // never creates

  // The kinds stored under name; svkArray when "_I_" + name is a binary or string value.
  virtual TSetupValueKinds GetValueKinds(const QString& name) const = 0;

  // The integer (varInteger), else the string (varUString), else the Boolean stored under name;
  // Null when there is none of these.
  virtual VarValue GetVariant(const QString& name) const = 0;
  // Empty or Null removes the integer, string, Boolean and binary value of name. Small integer,
  // integer, shortint, byte and word store an integer; longword, int64 and uint64 too when within
  // 32 bits, else ESetupStoreError "Integer value "<name> = <value>" is out of supported range";
  // strings a string; Boolean a Boolean; any other type throws ESetupStoreError
  // ""<name>" is of unsupported variant type: $<type in 4 hex digits>". Nothing is stored on error.
  virtual void SetVariant(const QString& name, const VarValue& value) = 0;

  // Removes name from each table whose kind is in `kinds` (svkArray is ignored); absent names are
  // no error.
  virtual void DeleteValue(const QString& name, TSetupValueKinds kinds) = 0;

  // The stored value, or `def` when name is empty or not in that table.
  virtual bool GetBoolean(const QString& name, bool def) const = 0;
  virtual std::int32_t GetInteger(const QString& name, std::int32_t def) const = 0;
  virtual QString GetString(const QString& name, const QString& def) const = 0;
  // Add or replace. An empty name throws ESetupStoreError
  // "Name of the value "<value as text>" must be assigned" (True/False for Booleans). A string
  // or its name holding a lone UTF-16 surrogate is refused as CheckSetupText refuses it
  // ("String value "<name>"" / "Name of the value "<name>"").
  virtual void SetBoolean(const QString& name, bool value) = 0;
  virtual void SetInteger(const QString& name, std::int32_t value) = 0;
  virtual void SetString(const QString& name, const QString& value) = 0;

  // When present, writes the whole value to `stream` at its position and answers true; else
  // false with the stream untouched.
  virtual bool GetBinary(const QString& name, QIODevice& stream) const = 0;
  virtual bool GetBinary(const QString& name, QByteArray& data) const = 0;
  // Stores a copy of the whole of `stream` (from its beginning; it is left at its end). An empty
  // name throws ESetupStoreError "Name of the value object must be assigned".
  virtual void SetBinary(const QString& name, QIODevice& stream) = 0;
  virtual void SetBinary(const QString& name, const QByteArray& data) = 0;

  // -- arrays

  static QString ArrayName(const QString& name) { return QStringLiteral("_I_") + name; }

  // Integers: count x sizeof(T) bytes, little-endian.
  template <class T>
  requires(std::integral<T> && !std::same_as<T, bool>) void SetDynArray(const QString& name,
                                                                        const std::vector<T>& data) {
    QByteArray bytes(static_cast<qsizetype>(data.size() * sizeof(T)), Qt::Uninitialized);
    for (std::size_t i = 0; i < data.size(); ++i) qToLittleEndian(data[i], bytes.data() + i * sizeof(T));
    SetBinary(ArrayName(name), bytes);
  }
  // As many elements as whole ones are stored; none when absent.
  template <class T>
  requires(std::integral<T> && !std::same_as<T, bool>) std::vector<T> GetDynArray(const QString& name)
  const {
    QByteArray bytes;
    GetBinary(ArrayName(name), bytes);
    std::vector<T> out(static_cast<std::size_t>(bytes.size()) / sizeof(T));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = qFromLittleEndian<T>(bytes.constData() + i * sizeof(T));
    return out;
  }

  // Enumerations of one-byte ordinals: the member names joined by ",". `memberNames` lists the
  // enumeration's members by ordinal. An ordinal without a name throws ESetupStoreError
  // "Ordinal <n> is not a member of the enumeration".
  void SetEnumArray(const QString& name, const std::vector<std::uint8_t>& ordinals, const QStringList& memberNames);
  // One element per comma-text item, each the ordinal of that name (compared without regard to
  // ASCII case); 255 for a name the enumeration lacks.
  std::vector<std::uint8_t> GetEnumArray(const QString& name, const QStringList& memberNames) const;

  template <class E>
  requires(std::is_enum_v<E> && sizeof(E) == 1) void SetDynArray(const QString& name, const std::vector<E>& data,
                                                                 const QStringList& memberNames) {
    std::vector<std::uint8_t> ordinals;
    ordinals.reserve(data.size());
    for (E e : data) ordinals.push_back(static_cast<std::uint8_t>(e));
    SetEnumArray(name, ordinals, memberNames);
  }
  template <class E>
  requires(std::is_enum_v<E> && sizeof(E) == 1) std::vector<E> GetDynArray(const QString& name,
                                                                           const QStringList& memberNames)
  const {
    std::vector<E> out;
    for (std::uint8_t ordinal : GetEnumArray(name, memberNames)) out.push_back(static_cast<E>(ordinal));
    return out;
  }

  // Fixed-size arrays: their bytes as they lie in memory. Reading copies at most the array's size
  // and leaves the rest of the array as it was.
  template <class T, std::size_t N>
  requires std::is_trivially_copyable_v<T>
  void SetStaticArray(const QString& name, const std::array<T, N>& data) {
    SetBinary(ArrayName(name), QByteArray(reinterpret_cast<const char*>(data.data()), sizeof(T) * N));
  }
  template <class T, std::size_t N>
  requires std::is_trivially_copyable_v<T>
  void GetStaticArray(const QString& name, std::array<T, N>& data) const {
    QByteArray bytes;
    if (!GetBinary(ArrayName(name), bytes)) return;
    std::memcpy(data.data(), bytes.constData(), std::min<std::size_t>(bytes.size(), sizeof(T) * N));
  }

  // Removes the array value of name (the binary for integers, the string for enumerations).
  void DeleteArray(const QString& name, TSetupArrayElements elements);
};

// Throws ESetupStoreError "<what> has a lone UTF-16 surrogate at character <n>: it cannot be
// stored" when `text` holds a surrogate without its pair (n counts from 1): the store writes
// texts as UTF-8, which has no form for it.
void CheckSetupText(const QString& text, const QString& what);

// The store. Reading a stream merges it into what the store holds.
class TSetupStore final : public ISetupStore, public vix::IStreamable {
 public:
  TSetupStore() = default;
  TSetupStore(const TSetupStore&) = delete;
  TSetupStore& operator=(const TSetupStore&) = delete;

  int GetSubStoreCount() const override { return static_cast<int>(subStores_.size()); }
  std::shared_ptr<ISetupStore> GetSubStore(const QString& name) override;
  bool HasSubStore(const QString& name) const override { return subStores_.contains(name); }
  TSetupValueKinds GetValueKinds(const QString& name) const override;
  VarValue GetVariant(const QString& name) const override;
  void SetVariant(const QString& name, const VarValue& value) override;
  void DeleteValue(const QString& name, TSetupValueKinds kinds) override;
  bool GetBoolean(const QString& name, bool def) const override {
    return name.isEmpty() ? def : booleans_.value(name, def);
  }
  std::int32_t GetInteger(const QString& name, std::int32_t def) const override {
    return name.isEmpty() ? def : integers_.value(name, def);
  }
  QString GetString(const QString& name, const QString& def) const override {
    return name.isEmpty() ? def : strings_.value(name, def);
  }
  void SetBoolean(const QString& name, bool value) override;
  void SetInteger(const QString& name, std::int32_t value) override;
  void SetString(const QString& name, const QString& value) override;
  bool GetBinary(const QString& name, QIODevice& stream) const override;
  bool GetBinary(const QString& name, QByteArray& data) const override;
  void SetBinary(const QString& name, QIODevice& stream) override;
  void SetBinary(const QString& name, const QByteArray& data) override;

  // Writes the store (format 1) at the stream's position. Throws ESetupStoreError
  // "Cannot write settings stream: <reason>" when the stream refuses bytes, and as
  // CheckSetupText ("Cannot write settings stream: the text "<text>"") for a name holding a
  // lone UTF-16 surrogate.
  void SaveToStream(QIODevice& stream) override;
  // Reads a stream written by SaveToStream and merges it in: children of an existing name are
  // read into, values of an existing name replaced, other values kept. Throws ESetupStoreError
  //   "Unknown stream format: <n>" (the store's or a child's format is not 1),
  //   "Settings stream cut short at byte <offset>",
  //   "Settings stream: impossible length <n> at byte <offset>",
  //   "Settings stream: impossible count <n> at byte <offset>",
  //   "Settings stream: stores nested deeper than 64 levels at byte <offset>"
  // (offsets from where reading began); nothing is read past the stream's end, and on any error
  // the store is left as it was.
  void LoadFromStream(QIODevice& stream) override;

  QByteArray SaveToBytes();
  void LoadFromBytes(const QByteArray& bytes);

 private:
  friend class SetupStreamReader;
  friend class SetupStreamWriter;
  void mergeFrom(TSetupStore& other);

  QMap<QString, std::shared_ptr<TSetupStore>> subStores_;
  QMap<QString, QByteArray> binaries_;
  QMap<QString, std::int32_t> integers_;
  QMap<QString, QString> strings_;
  QMap<QString, bool> booleans_;
};

}  // namespace vix::lib

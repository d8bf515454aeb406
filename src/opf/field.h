#pragma once
#include <QString>
#include <memory>
#include <type_traits>
#include <utility>

#include "lib/types.h"
#include "opf/bo.h"

// Property fields of business objects: one member per published property that carries
// the stored value, its default, the load-first read and the change-marking write.
//
//   class TBOIsik : public TBasePersistentBO {
//    public:
//     TTextField Eesnimi{this};                  // isik->Eesnimi(), isik->Eesnimi.Set(v)
//     TDayField Alates{this};                    // NoDate until set; 0 is stored as NoDate
//     TField<std::int32_t> Varv{this, kNoColor}; // its own default
//     TRefField<TBOAllyksus> Allyksus{this};     // counted reference
//     TWeakRefField<TBOTooleping> Leping{this};  // reference to the object that holds this one
//   };
//
// and once in the class table: `.Property(TPropType::String, "Eesnimi", &TBOIsik::Eesnimi)`,
// which also gives the field's Reset to ClearData (TBasePersistentBO::ClearData resets
// every field of the class's table).
//
// Reading (`field()`) loads an identified object first (EnsureLoaded; a load failure
// passes on). Set loads an identified object first, normalises the value (texts trimmed,
// day 0 made NoDate), returns when the value equals the stored one (references: the same
// object), refuses a change of a deleted object (EBOError "Kustutatud objekti ei saa
// muuta", nothing stored), runs the owner's BeforeChange hook, stores and marks the owner
// changed. Load stores the normalised value without loading and without marking (the
// loaders, stream reads and the class table's loading setter). Raw() is the stored value
// itself, neither loaded nor marked: for the owner's own code that must not load.
//
// A field belongs to the object that constructed it (`this` of the owner): it cannot be
// copied or moved.
namespace vix::opf {

class TBasePersistentBO;

namespace field {

// How a field's values are normalised and compared.
template <class T>
struct Plain {
  static T Default() { return T{}; }
  static const T& Normalize(const T& v) { return v; }
  static bool Same(const T& a, const T& b) { return a == b; }
};
// Texts are stored trimmed.
struct Text {
  static QString Default() { return QString(); }
  static QString Normalize(const QString& v);
  static bool Same(const QString& a, const QString& b) { return a == b; }
};
// Days: 0 (the empty value of a column or a stream) is stored as NoDate.
struct Day {
  static TIntDate Default() { return NoDate; }
  static TIntDate Normalize(TIntDate v) { return v == 0 ? NoDate : v; }
  static bool Same(TIntDate a, TIntDate b) { return a == b; }
};
// References compare by object (BOsDiffer).
template <class P>
struct Ref {
  static std::shared_ptr<P> Default() { return nullptr; }
  static const std::shared_ptr<P>& Normalize(const std::shared_ptr<P>& v) { return v; }
  static bool Same(const std::shared_ptr<P>& a, const std::shared_ptr<P>& b) { return !BOsDiffer(a, b); }
};

// Small values keep their own default in the field; texts, references and byte arrays
// always start empty.
template <class T>
inline constexpr bool kKeepsDefault = std::is_arithmetic_v<T> || std::is_enum_v<T>;
struct NoDefault {
  template <class U>
  explicit NoDefault(const U&) {}
};

}  // namespace field

// What all fields share: the owner and its hooks.
class TFieldBase {
 public:
  TFieldBase(const TFieldBase&) = delete;
  TFieldBase& operator=(const TFieldBase&) = delete;

 protected:
  explicit TFieldBase(TBasePersistentBO* owner) : owner_(owner) {}
  // EnsureLoaded of the owner (does nothing unless the owner is only identified).
  void LoadOwner() const;
  // Before storing a different value: refuses a deleted owner, runs BeforeChange.
  void BeginChange() const;
  // After storing it: the owner counts as changed.
  void EndChange() const;

 private:
  TBasePersistentBO* owner_;
};

template <class T, class Policy = field::Plain<T>>
class TField : public TFieldBase {
 public:
  using value_type = T;

  explicit TField(TBasePersistentBO* owner) : TFieldBase(owner), value_(Policy::Default()), default_(value_) {}
  TField(TBasePersistentBO* owner, T def) : TFieldBase(owner), value_(def), default_(std::move(def)) {}

  // The value, after loading an identified owner.
  T operator()() const {
    LoadOwner();
    return value_;
  }
  // The published setter (see the file comment).
  void Set(const T& value) {
    LoadOwner();
    decltype(auto) v = Policy::Normalize(value);
    if (Policy::Same(value_, v)) return;
    BeginChange();
    value_ = v;
    EndChange();
  }
  // The loading setter: normalised, no load, no change mark.
  void Load(const T& value) { value_ = Policy::Normalize(value); }
  // Back to the default (ClearData).
  void Reset() {
    if constexpr (field::kKeepsDefault<T>)
      value_ = default_;
    else
      value_ = Policy::Default();
  }
  T& Raw() { return value_; }
  const T& Raw() const { return value_; }

 private:
  T value_;
  [[no_unique_address]] std::conditional_t<field::kKeepsDefault<T>, T, field::NoDefault> default_;
};

using TTextField = TField<QString, field::Text>;
using TDayField = TField<TIntDate, field::Day>;
template <class P>
using TRefField = TField<std::shared_ptr<P>, field::Ref<P>>;

// A reference to the object that holds this one (a child's reference to its owner), kept
// without a count so that no cycle keeps both alive. Reads answer the object while it
// lives, nullptr after.
template <class P>
class TWeakRefField : public TFieldBase {
 public:
  using value_type = std::shared_ptr<P>;

  explicit TWeakRefField(TBasePersistentBO* owner) : TFieldBase(owner) {}

  std::shared_ptr<P> operator()() const {
    LoadOwner();
    return value_.lock();
  }
  void Set(const std::shared_ptr<P>& value) {
    LoadOwner();
    if (!BOsDiffer(value_.lock(), value)) return;
    BeginChange();
    value_ = value;
    EndChange();
  }
  void Load(const std::shared_ptr<P>& value) { value_ = value; }
  void Reset() { value_.reset(); }
  std::weak_ptr<P>& Raw() { return value_; }
  const std::weak_ptr<P>& Raw() const { return value_; }

 private:
  std::weak_ptr<P> value_;
};

// True for the field types above (what the class builder takes as a field member).
template <class F>
inline constexpr bool kIsField = std::is_base_of_v<TFieldBase, F>;

}  // namespace vix::opf

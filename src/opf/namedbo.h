#pragma once
#include "opf/persistentbo.h"

// Named business objects: Name (TBaseNamedBO) and Name with Kood (TBaseNamedExBO).
namespace vix::opf {

class TBaseNamedBO : public TBasePersistentBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }

  // The name, stored trimmed.
  TTextField Name{this};

  QString GetCaption() override { return Name(); }
  // Names equal without regard to the case of A-Z when `other` is named; otherwise the
  // TBaseBO error.
  bool IsEqual(const IBaseBO& other) override;
  // Name missing (kind 0), longer than the column (kind 1), used by another object of the
  // class (kind 2, when the column is unique).
  bool IsValid(IBOValidityInfoList& errors) override;
  IBaseBO Clone() override;
  // Base record, then Int32 length and UTF-16LE characters of Name (loads the object).
  void SaveToStream(QIODevice& stream) override;
};

class TBaseNamedExBO : public TBaseNamedBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }

  // The code, stored trimmed.
  TTextField Kood{this};
  // Stores both fields as they are and sets boData (for managers that build objects).
  void InitData(const QString& name, const QString& kood);

  // Both codes and both names equal (A-Z case-insensitive) when `other` has a Kood;
  // otherwise the TBaseNamedBO rule.
  bool IsEqual(const IBaseBO& other) override;
  // After the named rules: Kood missing when required (kind 0), too long (kind 1),
  // used by another object (kind 2, when unique).
  bool IsValid(IBOValidityInfoList& errors) override;
  IBaseBO Clone() override;
  void SaveToStream(QIODevice& stream) override;
};

}  // namespace vix::opf

#pragma once
#include "opf/persistentbo.h"

// Named business objects: Name (TBaseNamedBO) and Name with Kood (TBaseNamedExBO).
namespace vix::opf {

class TBaseNamedBO : public TBasePersistentBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }

  // Reading loads the object first.
  QString Name();
  // The published setter (SetStrField: trimmed, stored and marked only when different).
  void AssignName(const QString& value) { SetStrField(name_, value); }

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

 protected:
  void ClearData() override;
  // Loading setter: stores the trimmed value without loading or marking.
  void LoadName(const QString& value);

 private:
  QString name_;
};

class TBaseNamedExBO : public TBaseNamedBO {
 public:
  static const TBOClass& StaticClass();
  const TBOClass& GetBOClass() const override { return StaticClass(); }

  QString Kood();
  void AssignKood(const QString& value) { SetStrField(kood_, value); }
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

 protected:
  void ClearData() override;
  void LoadKood(const QString& value);

 private:
  QString kood_;
};

}  // namespace vix::opf

#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/persistentbo.h"

// Persons.
namespace qor {

// A person (class 1): names, personal code and external code. The person owns its
// contracts (a child list saved with it).
class TBOIsik : public vix::opf::TBasePersistentBO, public vix::opf::IOwnerBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  QString Eesnimi() {
    EnsureLoaded();
    return eesnimi_;
  }
  void SetEesnimi(const QString& value) { SetStrField(eesnimi_, value); }
  QString Perenimi() {
    EnsureLoaded();
    return perenimi_;
  }
  void SetPerenimi(const QString& value) { SetStrField(perenimi_, value); }
  QString Isikukood() {
    EnsureLoaded();
    return isikukood_;
  }
  void SetIsikukood(const QString& value) { SetStrField(isikukood_, value); }
  QString Kood() {
    EnsureLoaded();
    return kood_;
  }
  void SetKood(const QString& value) { SetStrField(kood_, value); }
  // Eesnimi, a blank, Perenimi.
  QString Taisnimi() { return Eesnimi() + QLatin1Char(' ') + Perenimi(); }

  // A child changed: the object counts as changed. The child list itself comes with
  // the behaviour of the class; until then GetChildList answers nullptr.
  void ChildChanged() override { Modified(); }
  std::shared_ptr<vix::opf::IChildsBOList> GetChildList() override { return nullptr; }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  QString eesnimi_;
  QString perenimi_;
  QString isikukood_;
  QString kood_;
};

}  // namespace qor

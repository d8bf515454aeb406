#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/persistentbo.h"

// Contract annexes.
namespace qor {

// A contract annex (class 3): position, subunit, restrictions, methods, norm day (minutes;
// for the fixed-norm methods the month's norm), load (Koormus, 1 = full time), overtime
// period (months) and its first month, valid from Alates to Kuni. The contract owns its
// annexes and is held without a count.
class TBOToolepinguLisa : public vix::opf::TBasePersistentBO, public vix::opf::IOwnedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  IBOTooleping Tooleping() {
    EnsureLoaded();
    return tooleping_.lock();
  }
  void SetTooleping(const IBOTooleping& value);
  QString Kood() {
    EnsureLoaded();
    return kood_;
  }
  void SetKood(const QString& value) { SetStrField(kood_, value); }
  IBOAmet Amet() {
    EnsureLoaded();
    return amet_;
  }
  void SetAmet(const IBOAmet& value);
  IBOAllyksus Allyksus() {
    EnsureLoaded();
    return allyksus_;
  }
  void SetAllyksus(const IBOAllyksus& value);
  IBOPiirangud Piirangud() {
    EnsureLoaded();
    return piirangud_;
  }
  void SetPiirangud(const IBOPiirangud& value);
  IBOTootundideMeetod TooHMeetod() {
    EnsureLoaded();
    return tooHMeetod_;
  }
  void SetTooHMeetod(const IBOTootundideMeetod& value);
  IBONormtundideMeetod NormHMeetod() {
    EnsureLoaded();
    return normHMeetod_;
  }
  void SetNormHMeetod(const IBONormtundideMeetod& value);
  std::int32_t NormpaevaH() {
    EnsureLoaded();
    return normpaevaH_;
  }
  void SetNormpaevaH(std::int32_t value) { SetField(normpaevaH_, value); }
  vix::Currency Koormus() {
    EnsureLoaded();
    return koormus_;
  }
  void SetKoormus(const vix::Currency& value) { SetField(koormus_, value); }
  std::int32_t YleHPeriood() {
    EnsureLoaded();
    return yleHPeriood_;
  }
  void SetYleHPeriood(std::int32_t value) { SetField(yleHPeriood_, value); }
  std::int32_t YleHPerAlgkuu() {
    EnsureLoaded();
    return yleHPerAlgkuu_;
  }
  void SetYleHPerAlgkuu(std::int32_t value) { SetField(yleHPerAlgkuu_, value); }
  vix::TIntDate Alates() {
    EnsureLoaded();
    return alates_;
  }
  void SetAlates(vix::TIntDate value) { SetDateField(alates_, value); }
  vix::TIntDate Kuni() {
    EnsureLoaded();
    return kuni_;
  }
  void SetKuni(vix::TIntDate value) { SetDateField(kuni_, value); }

  // The owner is Tooleping; setting it stores without loading or marking.
  vix::opf::IBaseBO GetOwner() override;
  void SetOwner(const vix::opf::IBaseBO& owner) override;
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::weak_ptr<TBOTooleping> tooleping_;
  QString kood_;
  std::shared_ptr<TBOAmet> amet_;
  std::shared_ptr<TBOAllyksus> allyksus_;
  std::shared_ptr<TBOPiirangud> piirangud_;
  std::shared_ptr<TBOTootundideMeetod> tooHMeetod_;
  std::shared_ptr<TBONormtundideMeetod> normHMeetod_;
  std::int32_t normpaevaH_ = 0;
  vix::Currency koormus_;
  std::int32_t yleHPeriood_ = 0;
  std::int32_t yleHPerAlgkuu_ = 0;
  vix::TIntDate alates_ = vix::NoDate;
  vix::TIntDate kuni_ = vix::NoDate;
};

}  // namespace qor

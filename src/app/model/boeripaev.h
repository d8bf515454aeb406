#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/bofwd.h"
#include "opf/namedbo.h"

// Special days of the month grid.
namespace qor {

// A special day (class 54) with the colours of its cells and column header; 0x1FFFFFFF =
// the default colour.
class TBOEripaev : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::TIntDate Kuupaev() {
    EnsureLoaded();
    return kuupaev_;
  }
  void SetKuupaev(vix::TIntDate value) { SetDateField(kuupaev_, value); }
  std::int32_t BkColor() {
    EnsureLoaded();
    return bkColor_;
  }
  void SetBkColor(std::int32_t value) { SetField(bkColor_, value); }
  std::int32_t TxtColor() {
    EnsureLoaded();
    return txtColor_;
  }
  void SetTxtColor(std::int32_t value) { SetField(txtColor_, value); }
  std::int32_t HdrBkColor() {
    EnsureLoaded();
    return hdrBkColor_;
  }
  void SetHdrBkColor(std::int32_t value) { SetField(hdrBkColor_, value); }
  std::int32_t HdrTxtColor() {
    EnsureLoaded();
    return hdrTxtColor_;
  }
  void SetHdrTxtColor(std::int32_t value) { SetField(hdrTxtColor_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  vix::TIntDate kuupaev_ = vix::NoDate;
  std::int32_t bkColor_ = 0x1FFFFFFF;
  std::int32_t txtColor_ = 0x1FFFFFFF;
  std::int32_t hdrBkColor_ = 0x1FFFFFFF;
  std::int32_t hdrTxtColor_ = 0x1FFFFFFF;
};

}  // namespace qor

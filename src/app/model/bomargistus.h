#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "model/registers.h"

// Row markings of the month grid.
namespace qor {

// A row marking of the month grid (class 45): colours, the column it paints (Veerg), its
// condition as a filter stream (BLR), its owner's identity and the class of the rows it
// marks.
class TBOMargistus : public TBaseRegisterBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  std::int32_t ColorTxt() {
    EnsureLoaded();
    return colorTxt_;
  }
  void SetColorTxt(std::int32_t value) { SetField(colorTxt_, value); }
  std::int32_t ColorBck() {
    EnsureLoaded();
    return colorBck_;
  }
  void SetColorBck(std::int32_t value) { SetField(colorBck_, value); }
  QString Veerg() {
    EnsureLoaded();
    return veerg_;
  }
  void SetVeerg(const QString& value) { SetStrField(veerg_, value); }
  QByteArray BLR() {
    EnsureLoaded();
    return bLR_;
  }
  void SetBLR(const QByteArray& value) { SetField(bLR_, value); }
  std::int32_t OwnerID() {
    EnsureLoaded();
    return ownerID_;
  }
  void SetOwnerID(std::int32_t value) { SetField(ownerID_, value); }
  std::int32_t BOClass() {
    EnsureLoaded();
    return bOClass_;
  }
  void SetBOClass(std::int32_t value) { SetField(bOClass_, value); }
  vix::opf::IBaseBO Clone() override;

 protected:
  void ClearData() override;

 private:
  std::int32_t colorTxt_ = 0x1FFFFFFF;
  std::int32_t colorBck_ = 0x1FFFFFFF;
  QString veerg_;
  QByteArray bLR_;
  std::int32_t ownerID_ = 0;
  std::int32_t bOClass_ = 0;
};

}  // namespace qor

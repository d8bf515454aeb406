#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "lib/setup.h"
#include "model/bofwd.h"
#include "opf/namedbo.h"

// Report categories, reports, report parts and the users' report settings.
namespace qor {

// The named base of report categories, reports and report parts.
class TBaseReportingBO : public vix::opf::TBaseNamedBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A report category.
class TBOReportCategory : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A shared report part: Name is its file name, Data its bytes, Flags the flags of the
// reports' [uses] lines. The properties of the report classes are fields (opf/field.h):
// reading loads the object first, Set marks it changed when the value differs.
class TBOReportItem : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<QByteArray> Data{this};
  vix::opf::TField<std::int32_t> Flags{this, 0};
  vix::opf::IBaseBO Clone() override;
};

// A report: its category (none allowed), the definition text (SetupData), the class id
// of its query result (BOClassID, 65535 when not set) and the shared parts it uses, in
// order (each part once; a part's Flags are those of the report's [uses] line).
class TBOReport : public TBaseReportingBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TRefField<TBOReportCategory> Category{this};
  vix::opf::TField<QByteArray> SetupData{this};
  vix::opf::TField<std::int32_t> BOClassID{this, 65535};
  vix::opf::IBaseBO Clone() override;

  // The parts (loading the report first).
  int GetPartCount();
  std::shared_ptr<TBOReportItem> GetPart(int index);  // EBOListError outside 0..count-1
  // Appends a part (nullptr or one already listed: nothing) and marks the report changed.
  void AddPart(const std::shared_ptr<TBOReportItem>& part);
  // Removes the part at `index` and marks the report changed.
  void RemovePart(int index);
  // The manager's load: appends without marking changed.
  void AddLoadedPart(const std::shared_ptr<TBOReportItem>& part);

 protected:
  void ClearData() override;

 private:
  std::vector<std::shared_ptr<TBOReportItem>> parts_;
};

// The connected user's settings of one report, with the report's identity. Data is the
// settings stream as stored; UserSetup is the settings store read from it (made on first
// use; empty when there is no stream). Saving writes the store whatever the state.
class TBOReportSetup : public vix::opf::TBasePersistentBO {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }

  vix::opf::TField<QByteArray> Data{this};
  vix::opf::IBaseBO Clone() override;

  // The settings store (loading the object first). Throws vix::lib::ESetupStoreError when
  // the stored stream is malformed; the object then keeps no store.
  std::shared_ptr<vix::lib::TSetupStore> UserSetup();
  // The stream to store: the store written out when there is one, else Data as held.
  QByteArray GetDataStream();
  // The manager's load: the stored stream (the store is read from it on first use).
  void LoadDataStream(const QByteArray& data);
  void Save() override;

 protected:
  void ClearData() override;

 private:
  std::shared_ptr<vix::lib::TSetupStore> store_;
};

// A report category of the program (class 33).
class TBONOXReportCategory : public TBOReportCategory {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A report part of the program (class 34).
class TBONOXReportItem : public TBOReportItem {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A report of the program (class 35).
class TBONOXReport : public TBOReport {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

// A user's report settings (class 36, no interface of its own). Not cached: every request
// gives a new object.
class TBONOXReportSetup : public TBOReportSetup {
 public:
  static const vix::opf::TBOClass& StaticClass();
  const vix::opf::TBOClass& GetBOClass() const override { return StaticClass(); }
};

}  // namespace qor

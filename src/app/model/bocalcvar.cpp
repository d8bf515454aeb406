#include "model/bocalcvar.h"

#include <QBuffer>

#include "model/bodecl.h"
#include "model/botnhmeetod.h"
#include "model/ids.h"
#include "model/tootajatefilter.h"
#include "opf/dm.h"
#include "opf/errors.h"

namespace qor {

using namespace vix::opf;
using vix::Currency;
using vix::NoDate;
using vix::TIntDate;

const TBOClass& TBOCalcVar::StaticClass() {
  static const TBOClass cls = TBOClassBuilder<TBOCalcVar>(QStringLiteral("TBOCalcVar"),
                                                          &vix::opf::TBaseNamedExBO::StaticClass(), BOClassGUID(25))
                                  .Creatable()
                                  .Lists()
                                  .Enum(QStringLiteral("Liik"), bo::EnumInfo<TCalcVarKind>(), &TBOCalcVar::Liik)
                                  .Enum(QStringLiteral("Source"), bo::EnumInfo<TCalcVarSource>(), &TBOCalcVar::Source)
                                  .Reference(QStringLiteral("TooHLiik"), BOClassGUID(23), &TBOCalcVar::TooHLiik)
                                  .Property(TPropType::Stream, QStringLiteral("BLR"), &TBOCalcVar::BLR)
                                  .ReadOnly()
                                  .Property(TPropType::Integer, QStringLiteral("Liik_ORD"), &TBOCalcVar::Liik_ORD,
                                            &TBOCalcVar::SetLiik_ORD, &TBOCalcVar::SetLiik_ORD)
                                  .Property(TPropType::Integer, QStringLiteral("Flags_ORD"), &TBOCalcVar::Flags_ORD,
                                            &TBOCalcVar::SetFlags_ORD, &TBOCalcVar::SetFlags_ORD)
                                  .TypeName(QStringLiteral("Byte"))
                                  .Build();
  return cls;
}

namespace {

// An employee filter of persons: the reader and writer of condition streams.
std::shared_ptr<TTootajateFilterCore> streamFilter(TBOCalcVar& variable) {
  auto filter =
      std::dynamic_pointer_cast<TTootajateFilterCore>(variable.GetDataManager()->CreateFilterFor(BOClassGUID(1)));
  if (!filter) throw EOPFError(QStringLiteral("TBOCalcVar: the data manager makes no employee filter"));
  filter->SetFilterName(QStringLiteral("CalcVar \"%1\" (ID %2)").arg(variable.Name()).arg(variable.GetID()));
  return filter;
}

}  // namespace

IBaseBO TBOCalcVar::Clone() {
  IBaseBO copy = bo::CopyOwnProperties(vix::opf::TBaseNamedExBO::Clone(), *this, StaticClass());
  // The copy's stream is this variable's condition as it stands.
  if (auto variable = std::dynamic_pointer_cast<TBOCalcVar>(copy); variable && tree_)
    variable->BLR.Load(StreamForSave());
  return copy;
}

IFilterNodePtr TBOCalcVar::Expression() {
  EnsureLoaded();
  if (!tree_ && !BLR.Raw().isEmpty()) {
    auto filter = streamFilter(*this);
    QByteArray bytes = BLR.Raw();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    filter->LoadFromStream(buffer, *GetDataManager());
    tree_ = filter->GetRoot();
  }
  return tree_;
}

void TBOCalcVar::SetExpression(const IFilterNodePtr& node) {
  EnsureLoaded();
  CheckChangeable();
  BeforeChange();
  BLR.Load(QByteArray());
  tree_ = node;
  compiled_.reset();
  isCompiled_ = false;
  MarkChanged();
}

QByteArray TBOCalcVar::StreamForSave() {
  if (!tree_) return BLR.Raw();
  auto filter = streamFilter(*this);
  filter->SetRoot(tree_);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  filter->SaveToStream(buffer);
  return bytes;
}

void TBOCalcVar::Save() {
  if (tree_) BLR.Load(StreamForSave());
  vix::opf::TBaseNamedExBO::Save();
}

void TBOCalcVar::ClearData() {
  vix::opf::TBaseNamedExBO::ClearData();
  Flags.Reset();
  tree_.reset();
  compiled_.reset();
  isCompiled_ = false;
}

}  // namespace qor

#include "support/dmsession.h"

#include <QBuffer>

#include "model/registers.h"
#include "model/tootajatefilter.h"
#include "opf/errors.h"
#include "opf/validity.h"

namespace qor::test {

DmSession::DmSession(const QString& database, const QString& user) {
  conn = std::make_shared<TVIXFBUIBDB>(database);
  QString error;
  if (!conn->Connect(user, QString(), error, QString())) throw vix::opf::EOPFError(error);
  dm = conn->DataManager();
}

DmSession::~DmSession() { conn->Disconnect(); }

QByteArray OnlySubunit(TDataMngrFireBirdUIB& dm, int subunit) {
  using namespace vix::opf;
  auto filter = std::dynamic_pointer_cast<TTootajateFilterCore>(dm.CreateFilterFor(BOClassGUID(3)));
  filter->GetTootajaRoot()->AddTerm(fmoLepLisa, fopAllyksus, TVariant(IBaseBO(GetBOOf<TBOAllyksus>(dm, subunit))),
                                    ftoEq);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  filter->SaveToStream(buffer);
  return bytes;
}

QStringList Findings(vix::opf::TBaseBO& bo, QChar separator) {
  vix::opf::IBOValidityInfoList errors;
  bo.IsValid(errors);
  QStringList out;
  for (int i = 0; i < errors->GetCount(); ++i) {
    const auto e = errors->GetItem(i);
    out << QString::number(e->GetKind()) + separator + e->GetPropName() + separator + e->GetMessage();
  }
  return out;
}

}  // namespace qor::test

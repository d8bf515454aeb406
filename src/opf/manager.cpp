/*
 * Keeps named load, save and delete methods and chooses between them and a generic one. Names are
 * upper-cased both on publishing and on lookup, so the two agree whatever their case. Methods that
 * run in a caller's transaction have a table of their own, which GetMethod does not consult.
 */
#include "opf/manager.h"

namespace vix::opf {

QString BOMethodPrefix(TBOMethodKind kind) {
  switch (kind) {
    case bmkLoad:
      return QStringLiteral("Load");
    case bmkSave:
      return QStringLiteral("Save");
    case bmkDelete:
      return QStringLiteral("Delete");
  }
  return QString();
}

void TPublishedMethods::Publish(const QString& name, TOPFBOMethod method) {
  methods_.insert(name.toUpper(), std::move(method));
}

void TPublishedMethods::PublishInTrn(const QString& name, TOPFBOInTrnMethod method) {
  inTrn_.insert(name.toUpper(), std::move(method));
}

const TOPFBOMethod* TPublishedMethods::Find(const QString& name) const {
  auto it = methods_.constFind(name.toUpper());
  // The pointer leads into the hash and may not outlast a later Publish; GetMethod copies the
  // method out for that reason.
  return it == methods_.constEnd() ? nullptr : &it.value();
}

const TOPFBOInTrnMethod* TPublishedMethods::FindInTrn(const QString& name) const {
  auto it = inTrn_.constFind(name.toUpper());
  return it == inTrn_.constEnd() ? nullptr : &it.value();
}

void TPublishedMethods::GetMethod(const TBOClass& boClass, TBOMethodKind kind, const TOPFBOMethod& generic,
                                  TOPFBOMethod& method, bool& isGeneric) const {
  if (const TOPFBOMethod* own = Find(BOMethodPrefix(kind) + boClass.ClassName())) {
    method = *own;
    isGeneric = false;
  } else {
    method = generic;
    isGeneric = true;
  }
}

}  // namespace vix::opf

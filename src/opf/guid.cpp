/*
 * Packs a class id into the second group of a fixed-pattern GUID and reads it back, so id 24
 * becomes group 0018 and returns as 24.
 */
#include "opf/guid.h"

namespace vix::opf {

int MaxBOClassID = 65534;

TGUID BOClassGUID(int classID) {
  // The all-FF result fails the first-group test of BOClassIDOfGUID, which therefore answers
  // 0xFFFF for it.
  if (classID < 0 || classID > MaxBOClassID)
    return TGUID(0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
  return TGUID(0xB0B0B0B0, static_cast<ushort>(classID), 0xFFFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF);
}

std::uint16_t BOClassIDOfGUID(const TGUID& guid) {
  if (guid.data1 == 0xB0B0B0B0 && guid.data3 == 0xFFFF) return guid.data2;
  return 0xFFFF;
}

bool IsStandardBOClassGUID(const TGUID& guid) {
  if (guid.data1 != 0xB0B0B0B0 || guid.data3 != 0xFFFF) return false;
  for (unsigned char b : guid.data4)
    if (b != 0xFF) return false;
  return true;
}

QString GUIDToString(const TGUID& guid) { return guid.toString(QUuid::WithBraces).toUpper(); }

}  // namespace vix::opf

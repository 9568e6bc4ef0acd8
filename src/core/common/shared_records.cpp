/*
 * Fills an award record from a stream; the order of the three reads is the record's layout.
 */
#include "core/common/shared_records.h"

#include "core/common/file_stream_ex.h"

namespace Korvane::Qev::Common {

void AwardItem::Save(FileStreamEx& stream) {
    m_ItemId = stream.ReadInt();
    m_nCount = stream.ReadUShort();
    m_RoleSex = static_cast<PlayerSex>(stream.ReadByte());
}

}  // namespace Korvane::Qev::Common

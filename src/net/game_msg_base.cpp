#include "net/game_msg_base.h"

namespace Korvane::Qev::Network {

bool GameMsgBase::EncodeMessage(NetWriteBuffer& dataOut) const {
    const std::int32_t frameStart = dataOut.GetBufferPos();
    dataOut.WriteInt(0);
    dataOut.WriteUShort(m_nMsgType);
    dataOut.WriteInt64(m_nSessionId);
    DoEncode(dataOut);
    const std::int32_t frameEnd = dataOut.GetBufferPos();
    if (dataOut.IsOverFlow()) {
        dataOut.SetBufferPos(frameStart);
        return false;
    }
    dataOut.SetBufferPos(frameStart);
    dataOut.WriteInt(frameEnd - frameStart - 4);
    dataOut.SetBufferPos(frameEnd);
    return true;
}

}  // namespace Korvane::Qev::Network

// The local-network announcement's reader: any datagram is either refused or read into a game within the
// limits, which encodes back to a datagram read alike.
#include <announcement.h>

#include <board.h>
#include <protocol.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<TAnnouncement> a = ParseAnnouncement(datagram);
    if (!a)
        return 0;
    if (a->Width < 2 || a->Width > MaxColumns || a->Height < 2 || a->Height > MaxRows || a->FreeSeats < 1 ||
        a->FreeSeats > MaxPlayers || a->Port == 0 || a->HostName.size() > MaxNameLength || a->App.size() > MaxNameLength)
        std::abort();
    if (ParseAnnouncement(EncodeAnnouncement(*a)) != a)
        std::abort();
    return 0;
}

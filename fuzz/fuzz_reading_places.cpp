// libFuzzer target for the reader of the remembered reading places: any bytes are read without a
// crash, and a file that reads as places is exactly what writing those places gives back.
// With PARLAVOX_FUZZ_SEEDS set to a folder, start-up also writes seed inputs there.

#include "prefs/ReadingPlaces.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

using parlavox::prefs::ReadingPlace;
using parlavox::prefs::ReadingPlaces;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (const char *seeds = std::getenv("PARLAVOX_FUZZ_SEEDS")) {
        const QByteArray file = ReadingPlaces::serialize(
            {{QStringLiteral("/home/a/Book.txt"), 1234}, {QStringLiteral("/tmp/tab\there %.txt"), 0},
             {QStringLiteral("/srv/é 😀\nline"), 99}});
        std::ofstream(std::string(seeds) + "/places", std::ios::binary | std::ios::trunc)
            << file.toStdString();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<ReadingPlace> places = ReadingPlaces::parse(bytes);
    if (!places.isEmpty() && ReadingPlaces::serialize(places) != bytes)
        std::abort();
    for (const ReadingPlace &place : places) {
        const auto offset = ReadingPlaces::placeFor(places, place.path, 10);
        if (!offset || *offset < 0 || *offset > 10)
            std::abort();
    }
    return 0;
}

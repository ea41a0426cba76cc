// "Admini/historia.dat": the last run and the number of runs; a start reads it and the end
// of the run writes it back with the count one higher.
#include "cardfile/admin/runhistory.h"
#include "fuzz/support.h"
#include "platform/files/singlerecordfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString &folder = fuzz::dataFolder();
    fuzz::putFile(QStringLiteral("Admini/historia.dat"), fuzz::bytesOf(data, size));
    fuzz::reported([&] {
        cardfile::prepareRun();
        cardfile::recordRun();
        cardfile::RunHistory written;
        platform::SingleRecordFile::read(folder + QStringLiteral("/Admini/historia.dat"), written.record);
        fuzz::require(written.runCount() == cardfile::runState().thisRunCountText, "the run is counted");
        fuzz::require(written.record.bytes().mid(48) == fuzz::bytesOf(data, size).mid(48, 31),
                      "bytes behind the fields stay");
    });
    return 0;
}

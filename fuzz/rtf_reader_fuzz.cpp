// The RTF reader takes any bytes without fault, and what it read writes out
// and reads back to the same text and the same RTF.
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"

#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument read;
    ReadRtf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &read);
    const QByteArray written = WriteRtf(read);
    QTextDocument again;
    ReadRtf(written, &again);
    if (again.toRawText() != read.toRawText() || WriteRtf(again) != written)
        std::abort();
    return 0;
}

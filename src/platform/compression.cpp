#include "platform/compression.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>
#include <zstd.h>

namespace {

// Strong enough to find the dictionary's long matches, quick enough that
// sealing a whole journal at a password change stays a matter of seconds.
// Long values (the word index's lists, written anew at every deletion) are
// packed quickly instead.
constexpr int kLevel = 9;
constexpr int kQuickLevel = 1;
constexpr qsizetype kLong = 64 * 1024;

// What the rich text writer puts before and between every entry's words: its
// header for the fonts a person most likely picks and the colours of the
// palette, then its paragraph and run words. Later text is cheaper to refer
// to, so the most common forms come last. Never change these bytes: values
// packed with them need them to unpack; a better dictionary is a new one.
constexpr char kDictionary1[] =
    " the and of to a in that is was he for it with as his on be at by I had not are but from "
    "or have an they which one you were her all she there would their we him been has when who "
    "will more no if out so said what up its about into than them can only other new some "
    "could time these two may then do first any my now such like our over man me even most "
    "made after also did many before must through back years where much your way well down "
    "should because each just those people how too little state good very make world still own "
    "see men work long get here between both life being under never day same another know "
    "while last might us great old year off come since against go came right used take three. "
    "{\\f1\\fnil Times New Roman;}{\\f2\\fnil Courier New;}{\\f1\\fnil Symbol;}"
    "{\\f0\\fnil Verdana;}{\\f0\\fnil Tahoma;}{\\f0\\fnil Calibri;}{\\f0\\fnil Liberation Sans;}"
    "{\\f0\\fnil Liberation Serif;}{\\f0\\fnil DejaVu Sans;}{\\f0\\fnil Sans Serif;}"
    "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-360\\li720"
    "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1\\pndec{\\pntxta.}}"
    "\\pard\\qc\\pard\\qr\\pard\\qj\\plain\\f1\\fs24\\dbfstw240\\b\\i\\ul\\strike\\cf1\\tab\\line"
    "\\plain\\f0\\fs20\\dbfstw200\\cf2\\b \\i \\cf3\\plain\\f0\\fs24\\dbfstw240\\cf4\\cf5 "
    "\\plain\\f0\\fs10\\fs12\\fs14\\fs16\\fs18\\fs22\\fs28\\fs36\\dbfstw160\\dbfstw180"
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Times New Roman;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green0\\blue0;"
    "\\red0\\green128\\blue0;\\red128\\green0\\blue128;}\r\n"
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Courier New;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;}\r\n\\pard\\plain\\f0\\fs24\\dbfstw240 \r\n\\par }"
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fnil Arial;}}\r\n"
    "{\\colortbl\\red0\\green0\\blue0;}\r\n\\pard\\plain\\f0\\fs20\\dbfstw200 . \r\n\\par ";

// zstd's header for the dictionary above: its number and the entropy tables
// a frame may use instead of carrying its own, which makes both packing and
// unpacking of short values quicker. Made once by ZDICT_finalizeDictionary
// (level 9, dictionary ID 1) from the content above and samples of the help
// file's paragraphs, as plain text and as the rich text writer writes them;
// like the content, never to change.
constexpr unsigned char kDictionary1Header[] = {
    0x37, 0xa4, 0x30, 0xec, 0x01, 0x00, 0x00, 0x00, 0x36, 0x10, 0xc0, 0xda, 0xa4, 0x03, 0x33, 0x30,
    0x03, 0x33, 0x30, 0x03, 0x33, 0x04, 0xcc, 0xbb, 0x77, 0xdb, 0x29, 0x65, 0x99, 0xe4, 0x96, 0xfd,
    0xe5, 0xde, 0x3b, 0x49, 0x79, 0x13, 0xfe, 0xc3, 0x20, 0xa2, 0x58, 0xfc, 0xdf, 0x8f, 0x62, 0x44,
    0x23, 0x16, 0x02, 0x5b, 0x20, 0x8e, 0x7f, 0x6b, 0xdb, 0xba, 0x86, 0x2f, 0xe9, 0x20, 0x84, 0x33,
    0x00, 0x00, 0x28, 0x68, 0xa8, 0x00, 0x89, 0x3a, 0x13, 0x2f, 0x07, 0x00, 0x04, 0xe0, 0x14, 0x5f,
    0x92, 0x89, 0x23, 0x25, 0x46, 0x21, 0x64, 0x8c, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x94, 0x4c, 0xe8, 0x25, 0x04,
    0xca, 0x50, 0x28, 0x47, 0x39, 0xa9, 0x14, 0x42, 0xca, 0x8c, 0x8c, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
};

QByteArray Dictionary1()
{
    return QByteArray(reinterpret_cast<const char*>(kDictionary1Header),
                      sizeof kDictionary1Header) +
           QByteArray(kDictionary1, sizeof kDictionary1 - 1);
}

struct Dictionaries {
    const QByteArray bytes = Dictionary1();
    ZSTD_CDict* pack = ZSTD_createCDict(bytes.constData(), size_t(bytes.size()), kLevel);
    ZSTD_CDict* packQuickly =
        ZSTD_createCDict(bytes.constData(), size_t(bytes.size()), kQuickLevel);
    ZSTD_DDict* unpack = ZSTD_createDDict(bytes.constData(), size_t(bytes.size()));
    Dictionaries()
    {
        if (!pack || !packQuickly || !unpack)
            throw std::runtime_error("no memory for the compression dictionary");
    }
    ~Dictionaries()
    {
        ZSTD_freeCDict(pack);
        ZSTD_freeCDict(packQuickly);
        ZSTD_freeDDict(unpack);
    }
};

const Dictionaries& Shared()
{
    static const Dictionaries dictionaries;
    return dictionaries;
}

// A context is used by one thread at a time and costs more to make than a
// short value to pack, so idle ones wait here. They keep the last words they
// packed or unpacked, hence ForgetCompressionMemory.
struct Contexts {
    ZSTD_CCtx* pack = ZSTD_createCCtx();
    ZSTD_DCtx* unpack = ZSTD_createDCtx();
    Contexts()
    {
        if (!pack || !unpack)
            throw std::runtime_error("no memory for compression");
        // The dictionary is known from the value's form, and the sealing
        // already checks every byte.
        ZSTD_CCtx_setParameter(pack, ZSTD_c_dictIDFlag, 0);
        ZSTD_CCtx_setParameter(pack, ZSTD_c_checksumFlag, 0);
        ZSTD_CCtx_setParameter(pack, ZSTD_c_contentSizeFlag, 1);
        ZSTD_DCtx_refDDict(unpack, Shared().unpack);
    }
    ~Contexts()
    {
        ZSTD_freeCCtx(pack);
        ZSTD_freeDCtx(unpack);
    }
};

std::mutex gIdleLock;
std::vector<std::unique_ptr<Contexts>> gIdle;

class Borrowed {
public:
    Borrowed()
    {
        const std::lock_guard lock(gIdleLock);
        if (!gIdle.empty()) {
            m_contexts = std::move(gIdle.back());
            gIdle.pop_back();
        }
        if (!m_contexts)
            m_contexts = std::make_unique<Contexts>();
    }
    ~Borrowed()
    {
        const std::lock_guard lock(gIdleLock);
        gIdle.push_back(std::move(m_contexts));
    }
    Contexts* operator->() const { return m_contexts.get(); }

private:
    std::unique_ptr<Contexts> m_contexts;
};

} // namespace

QByteArray Compress(QByteArrayView plain)
{
    const Borrowed contexts;
    ZSTD_CCtx_refCDict(contexts->pack, plain.size() < kLong ? Shared().pack : Shared().packQuickly);
    QByteArray out(qsizetype(ZSTD_compressBound(size_t(plain.size()))), Qt::Uninitialized);
    const size_t length = ZSTD_compress2(contexts->pack, out.data(), size_t(out.size()),
                                         plain.data(), size_t(plain.size()));
    if (ZSTD_isError(length))
        throw std::runtime_error("a value could not be compressed");
    out.truncate(qsizetype(length));
    return out;
}

std::optional<QByteArray> Decompress(QByteArrayView packed)
{
    const unsigned long long size = ZSTD_getFrameContentSize(packed.data(), size_t(packed.size()));
    if (size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR ||
        size > quint64(kMaxUnpacked))
        return std::nullopt;
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    const Borrowed contexts;
    const size_t length = ZSTD_decompressDCtx(contexts->unpack, out.data(), size_t(out.size()),
                                              packed.data(), size_t(packed.size()));
    if (ZSTD_isError(length) || length != size_t(out.size()))
        return std::nullopt;
    return out;
}

void ForgetCompressionMemory()
{
    std::vector<std::unique_ptr<Contexts>> idle;
    {
        const std::lock_guard lock(gIdleLock);
        idle.swap(gIdle);
    }
}

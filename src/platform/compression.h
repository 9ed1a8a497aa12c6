#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// zstd against a dictionary of the text every entry repeats (the rich
// text's font and colour tables, its paragraph words), so that even a short
// value shrinks. kCompressionDictionary names the dictionary: a value packed
// with it unpacks only with the same one, so a new dictionary takes a new
// number and the old one stays.
constexpr int kCompressionDictionary = 1;

QByteArray Compress(QByteArrayView plain);
// Null for bytes Compress did not make, or that would unpack beyond
// kMaxUnpacked.
std::optional<QByteArray> Decompress(QByteArrayView packed);
constexpr qsizetype kMaxUnpacked = qsizetype(1) << 30;

// Frees the buffers packing and unpacking keep between values, with the last
// words they held (the allocator wipes what it is given back).
void ForgetCompressionMemory();

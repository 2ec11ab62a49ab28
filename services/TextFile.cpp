/*
 * Reads through regular_file::ReadWhole, following links, and moves its bytes and error into the
 * two TextFile fields.
 */
#include "services/TextFile.h"

#include "services/RegularFile.h"

namespace sl {

TextFile TextFile::Read(const std::string& path, std::size_t maxBytes)
{
    regular_file::Read read = regular_file::ReadWhole(path, maxBytes, regular_file::Links::Follow);
    return TextFile{std::move(read.bytes), std::move(read.error)};
}

}  // namespace sl

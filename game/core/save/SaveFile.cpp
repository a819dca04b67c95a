#include "core/save/SaveFile.h"

#include <vector>

#include "core/save/SaveKeys.h"

namespace save {

namespace {

// True when the file holds exactly these lines, each ended by CR LF.
bool ReadsBack(rt::Ctx& c, const rt::Val& name, const std::vector<rt::Val>& lines) {
    MARK(c); rt::Val fid = bi::file_text_open_read(c, name);
    if (fid < 0) return false;
    bool same = true;
    for (const rt::Val& line : lines) {
        MARK(c); rt::Val text = bi::file_text_read_string(c, fid);
        if (!same || text != line) {
            same = false;
            break;
        }
        MARK(c); bi::file_text_readln(c, fid);
    }
    MARK(c); rt::Val rest = bi::file_text_read_string(c, fid);
    MARK(c); bi::file_text_close(c, fid);
    return same && rest == "";
}

}  // namespace

void WriteContainer(rt::Ctx& c, const rt::Val& name, const char* header, int lines, bool lastUncounted) {
    std::vector<rt::Val> written;
    MARK(c); rt::Val fid = bi::file_text_open_write(c, name);
    // No handle: nothing can be written, and the file on disk stays as it was.
    if (fid < 0) return;
    MARK(c); rt::Val headerLine = scr::rc4(c, header, HeaderKey().c_str());
    written.push_back(headerLine);
    MARK(c); bi::file_text_write_string(c, fid, headerLine);
    MARK(c); bi::file_text_writeln(c, fid);
    MARK(c); c[iv::i] = 0;
    const int counted = lastUncounted ? lines - 1 : lines;
    REPEAT(counted) {
        MARK(c); rt::Val line = bi::base64_encode(c, c[iv::save_str][c[iv::i]]);
        written.push_back(line);
        MARK(c); bi::file_text_write_string(c, fid, line);
        MARK(c); bi::file_text_writeln(c, fid);
        MARK(c); c[iv::i] += 1;
    }
    if (lastUncounted) {
        MARK(c); rt::Val line = bi::base64_encode(c, c[iv::save_str][c[iv::i]]);
        written.push_back(line);
        MARK(c); bi::file_text_write_string(c, fid, line);
        MARK(c); bi::file_text_writeln(c, fid);
    }
    MARK(c); bi::file_text_close(c, fid);
    if (!ReadsBack(c, name, written)) return;
    MARK(c); scr::crypt(c, name, FileKey().c_str(), GAP_FACTOR);
}

bool OpenDeciphered(rt::Ctx& c, const rt::Val& name, const char* header) {
    MARK(c); c[iv::filename] = name;
    MARK(c); rt::Val copy = c[iv::filename] + "d";
    MARK(c); bi::file_copy(c, c[iv::filename], copy);
    MARK(c); scr::crypt(c, copy, FileKey().c_str(), GAP_FACTOR);
    MARK(c); c[iv::fid] = bi::file_text_open_read(c, copy);
    // A copy that could not be opened reads as an empty first line.
    rt::Val line = "";
    if (c[iv::fid] >= 0) {
        MARK(c); line = bi::file_text_read_string(c, c[iv::fid]);
    }
    MARK(c); rt::Val deciphered = scr::rc4(c, line, HeaderKey().c_str());
    if (c[iv::fid] >= 0) {
        MARK(c); bi::file_text_readln(c, c[iv::fid]);
    }
    return deciphered == header;
}

void RejectFile(rt::Ctx& c) {
    if (c[iv::fid] >= 0) {
        MARK(c); bi::file_text_close(c, c[iv::fid]);
    }
    MARK(c); bi::show_message_async(c, "Save Data Corrupted");
    MARK(c); rt::Val copy = c[iv::filename] + "d";
    MARK(c); bi::file_delete(c, copy);
    MARK(c); bi::file_delete(c, c[iv::filename]);
}

}  // namespace save

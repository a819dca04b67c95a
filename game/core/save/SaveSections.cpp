#include "core/save/SaveSections.h"

namespace save {

rt::Val NewList(rt::Ctx& c) {
    MARK(c); return bi::ds_list_create(c);
}

rt::Val ListText(rt::Ctx& c, const rt::Val& list) {
    MARK(c); rt::Val text = bi::ds_list_write(c, list);
    MARK(c); bi::ds_list_destroy(c, list);
    return text;
}

void AddSlice(rt::Ctx& c, const rt::Val& list, rt::GVar array, int first, int count) {
    MARK(c); c[iv::i] = first;
    REPEAT(count) {
        MARK(c); bi::ds_list_add(c, list, c[array][c[iv::i]]);
        MARK(c); c[iv::i] += 1;
    }
}

void LoadLine(rt::Ctx& c, const rt::Val& file) {
    MARK(c); c[iv::list] = bi::ds_list_create(c);
    MARK(c); rt::Val line = bi::file_text_read_string(c, file);
    MARK(c); rt::Val text = bi::base64_decode(c, line);
    MARK(c); bi::ds_list_read(c, c[iv::list], text);
    MARK(c); c[iv::i] = 0;
}

void GetSlice(rt::Ctx& c, rt::GVar array, int first, int count) {
    MARK(c); c[iv::j] = first;
    REPEAT(count) {
        MARK(c); c[array][c[iv::j]] = scr::readline(c);
        MARK(c); c[iv::j] += 1;
    }
}

void DropList(rt::Ctx& c) {
    MARK(c); bi::ds_list_destroy(c, c[iv::list]);
}

}  // namespace save

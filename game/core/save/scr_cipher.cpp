// The two ciphers of the game's files: crypt scrambles a whole file in place
// with a key stream of the key text and the game id, at evenly spaced bytes;
// rc4 enciphers a text character by character. Each is its own inverse.
#include <cstdint>
#include <vector>

DynValue* qvl_Script_crypt(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_crypt", result, argc, args};
    MARK(c); rt::Val exists = bi::file_exists(c, c.arg(0));
    if (!rt::set(exists)) {
        MARK(c); return c.ret(-1);
    }
    MARK(c); rt::Val seed = bi::string(c, c[bv::game_id]);
    REPEAT(5) {
        MARK(c); seed = seed + seed;
    }
    MARK(c); rt::Val idText = bi::string(c, c[bv::game_id]);
    MARK(c); rt::Val idLength = bi::string_length(c, idText);
    MARK(c); rt::Val count = bi::floor(c, 5 * idLength);
    MARK(c); rt::Val keyLength = bi::string_length(c, c.arg(1));
    const int64_t n = count.i64();
    std::vector<int64_t> entry(size_t(n > 0 ? n : 0));
    int64_t k = 0;
    for (int64_t h = 0; h < n; ++h) {
        MARK(c); rt::Val pair = bi::string_copy(c, seed, double(h), 2);
        MARK(c); rt::Val a = bi::ord(c, pair);
        MARK(c); rt::Val keyChar = bi::string_char_at(c, c.arg(1), double(k));
        MARK(c); rt::Val code = bi::ord(c, keyChar);
        MARK(c); rt::Val b = code - double(h / 3);
        entry[size_t(h)] = a.i64() ^ b.i64();
        k = k + 1;
        if (k > keyLength.i64()) k = 1;
    }
    const int64_t last = n - 1;
    MARK(c); rt::Val fid = bi::file_bin_open(c, c.arg(0), 2);
    // The file vanished or every handle is taken: nothing was opened to scramble.
    if (fid < 0) {
        MARK(c); return c.ret(-1);
    }
    MARK(c); bi::file_bin_seek(c, fid, 0);
    MARK(c); rt::Val size = bi::file_bin_size(c, fid);
    // An empty file has no byte to change; the loop would read past its end.
    if (rt::set(size > 0) && last >= 1) {
        MARK(c); rt::Val clamped = bi::min(c, c.arg(2), 10);
        MARK(c); rt::Val factor = bi::max(c, clamped, 0);
        MARK(c); rt::Val gap = bi::round(c, factor * size / 10000);
        k = 0;
        rt::Val position;
        do {
            MARK(c); rt::Val byte = bi::file_bin_read_byte(c, fid);
            MARK(c); position = bi::file_bin_position(c, fid);
            MARK(c); bi::file_bin_seek(c, fid, position - 1);
            MARK(c); bi::file_bin_write_byte(c, fid, rt::Val((byte.i64() ^ entry[size_t(k)]) & 0xFF));
            k = k + 1;
            if (k > last) k = 1;
            if (rt::set(gap > 0.5)) {
                MARK(c); position = bi::file_bin_position(c, fid);
                MARK(c); bi::file_bin_seek(c, fid, position + gap);
            }
            MARK(c); position = bi::file_bin_position(c, fid);
        } while (rt::set(position < size));
    }
    MARK(c); bi::file_bin_close(c, fid);
    MARK(c); return c.ret(1);
}

DynValue* qvl_Script_rc4(CInstance* self, CInstance* other, DynValue* result, int argc, DynValue** args) {
    rt::Ctx c{self, other, "qvl_Script_rc4", result, argc, args};
    MARK(c); rt::Val out = "";
    MARK(c); rt::Val keyLength = bi::string_length(c, c.arg(1));
    const int64_t length = keyLength.i64();
    int64_t S[256];
    for (int64_t v = 0; v < 256; ++v) S[v] = v;
    int64_t j = 0;
    for (int64_t i = 0; i < 256; ++i) {
        // An empty key mixes in nothing rather than dividing by zero.
        MARK(c); rt::Val keyChar = bi::string_char_at(c, c.arg(1), double(length > 0 ? i % length + 1 : 1));
        MARK(c); rt::Val code = bi::ord(c, keyChar);
        j = (j + S[i] + code.i64()) % 256;
        std::swap(S[i], S[j]);
    }
    int64_t i = 0;
    j = 0;
    MARK(c); rt::Val textLength = bi::string_length(c, c.arg(0));
    for (int64_t p = 1; p <= textLength.i64(); ++p) {
        i = (i + 1) % 256;
        j = (j + S[i]) % 256;
        std::swap(S[i], S[j]);
        const int64_t t = (S[i] + S[j]) % 256;
        MARK(c); rt::Val textChar = bi::string_char_at(c, c.arg(0), double(p));
        MARK(c); rt::Val code = bi::ord(c, textChar);
        MARK(c); rt::Val enciphered = bi::chr(c, rt::Val(code.i64() ^ S[t]));
        MARK(c); out = out + enciphered;
    }
    MARK(c); return c.ret(out);
}

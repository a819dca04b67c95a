// The "File.." group: binary and text files, the single-file functions, files
// and folders, file names, programs and parameters, INI files, HTTP and JSON.

#include "Function/Function_File_Find.h"
#include "Function/Function_File_Ini.h"
#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow FILE_BUILTINS[] = {
    {"file_bin_open", Function_NotYetBuilt, 2, 0},
    {"file_bin_rewrite", Function_NotYetBuilt, 1, 0},
    {"file_bin_close", Function_NotYetBuilt, 1, 0},
    {"file_bin_position", Function_NotYetBuilt, 1, 0},
    {"file_bin_size", Function_NotYetBuilt, 1, 0},
    {"file_bin_seek", Function_NotYetBuilt, 2, 0},
    {"file_bin_read_byte", Function_NotYetBuilt, 1, 0},
    {"file_bin_write_byte", Function_NotYetBuilt, 2, 0},
    {"file_text_open_from_string", Function_NotYetBuilt, 1, 0},
    {"file_text_open_read", Function_NotYetBuilt, 1, 0},
    {"file_text_open_write", Function_NotYetBuilt, 1, 0},
    {"file_text_open_append", Function_NotYetBuilt, 1, 0},
    {"file_text_close", Function_NotYetBuilt, 1, 0},
    {"file_text_eof", Function_NotYetBuilt, 1, 0},
    {"file_text_eoln", Function_NotYetBuilt, 1, 0},
    {"file_text_read_string", Function_NotYetBuilt, 1, 0},
    {"file_text_read_real", Function_NotYetBuilt, 1, 0},
    {"file_text_readln", Function_NotYetBuilt, 1, 0},
    {"file_text_write_string", Function_NotYetBuilt, 2, 0},
    {"file_text_write_real", Function_NotYetBuilt, 2, 0},
    {"file_text_writeln", Function_NotYetBuilt, 1, 0},
    {"file_open_read", Function_NotYetBuilt, 1, 0},
    {"file_open_write", Function_NotYetBuilt, 1, 0},
    {"file_open_append", Function_NotYetBuilt, 1, 0},
    {"file_close", Function_NotYetBuilt, 0, 0},
    {"file_eof", Function_NotYetBuilt, 0, 0},
    {"file_read_string", Function_NotYetBuilt, 0, 0},
    {"file_read_real", Function_NotYetBuilt, 0, 0},
    {"file_readln", Function_NotYetBuilt, 0, 0},
    {"file_write_string", Function_NotYetBuilt, 1, 0},
    {"file_write_real", Function_NotYetBuilt, 1, 0},
    {"file_writeln", Function_NotYetBuilt, 0, 0},
    {"file_exists", Function_NotYetBuilt, 1, 0},
    {"file_delete", Function_NotYetBuilt, 1, 0},
    {"file_rename", Function_NotYetBuilt, 2, 0},
    {"file_copy", Function_NotYetBuilt, 2, 0},
    {"directory_exists", Function_NotYetBuilt, 1, 0},
    {"directory_create", Function_NotYetBuilt, 1, 0},
    {"directory_destroy", Function_NotYetBuilt, 1, 0},
    {"file_find_first", F_FileFindFirst, 2, 0},
    {"file_find_next", F_FileFindNext, 0, 0},
    {"file_find_close", F_FileFindClose, 0, 0},
    {"file_attributes", F_FileAttributes, 2, 0},
    {"filename_name", Function_NotYetBuilt, 1, 0},
    {"filename_path", Function_NotYetBuilt, 1, 0},
    {"filename_dir", Function_NotYetBuilt, 1, 0},
    {"filename_drive", Function_NotYetBuilt, 1, 0},
    {"filename_ext", Function_NotYetBuilt, 1, 0},
    {"filename_change_ext", Function_NotYetBuilt, 2, 0},
    {"execute_program", Function_NotYetBuilt, 3, 0},
    {"execute_shell", Function_NotYetBuilt, 2, 0},
    {"parameter_count", Function_NotYetBuilt, 0, 0},
    {"parameter_string", Function_NotYetBuilt, 1, 0},
    {"environment_get_variable", Function_NotYetBuilt, 1, 0},
    {"zip_unzip", Function_NotYetBuilt, 2, 0},
    {"load_csv", F_LoadCSV, 1, 0},
};

constexpr RegistryRow FILE_WEB_BUILTINS[] = {
    {"http_get", Function_NotYetBuilt, 1, 0},
    {"http_post_string", Function_NotYetBuilt, 2, 0},
    {"http_get_file", Function_NotYetBuilt, 2, 0},
    {"http_request", Function_NotYetBuilt, 4, 0},
    {"json_encode", Function_NotYetBuilt, 1, 0},
    {"json_decode", Function_NotYetBuilt, 1, 0},
};

}  // namespace

void InitFileFunctions() {
    Registry_Add(FILE_BUILTINS);
    InitIniFunctions();
    Registry_Add(FILE_WEB_BUILTINS);
}

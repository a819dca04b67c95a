// Shaders, the first registrar of the "Shaders.." group.

#include "Function/Function_NotYetBuilt.h"
#include "Function/Function_Registration.h"

namespace {

constexpr RegistryRow SHADER_BUILTINS[] = {
    {"shader_set", Function_NotYetBuilt, 1, 0},
    {"shader_reset", Function_NotYetBuilt, 1, 0},
    {"shader_get_uniform", Function_NotYetBuilt, 2, 0},
    {"shader_get_sampler_index", Function_NotYetBuilt, 2, 0},
    {"shader_set_uniform_i", Function_NotYetBuilt, -1, 0},
    {"shader_set_uniform_i_array", Function_NotYetBuilt, 2, 0},
    {"shader_set_uniform_f", Function_NotYetBuilt, -1, 0},
    {"shader_set_uniform_f_array", Function_NotYetBuilt, 2, 0},
    {"shader_set_uniform_matrix", Function_NotYetBuilt, 1, 0},
    {"shader_set_uniform_matrix_array", Function_NotYetBuilt, 2, 0},
    {"shader_is_compiled", Function_NotYetBuilt, 1, 0},
    {"shaders_are_supported", Function_NotYetBuilt, 0, 0},
    {"texture_set_stage", Function_NotYetBuilt, 2, 0},
    {"texture_get_texel_width", Function_NotYetBuilt, 1, 0},
    {"texture_get_texel_height", Function_NotYetBuilt, 1, 0},
};

}  // namespace

void InitShaderFunctions() { Registry_Add(SHADER_BUILTINS); }

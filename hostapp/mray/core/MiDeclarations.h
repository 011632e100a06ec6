#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace host::mray {
// Types of shader parameters and results, as declaration files name them.
enum class MiType { Boolean, Integer, Scalar, Vector, Color, Shader, Material };

// The word a declaration writes for a type ("boolean", "color", ...).
const char* miTypeName(MiType t);
// Bytes a parameter of the type takes in a parameter record (an array
// parameter takes miPARAM_SIZE_ARRAY whatever its type).
int miTypeSize(MiType t);

// One parameter: its place in the parameter record and its default (the
// record's value while nothing sets it). Only shader arrays are declared.
struct MiParam {
    std::string name;
    MiType type = MiType::Scalar;
    bool array = false;
    int offset = 0;               // bytes from the start of the record
    int size = 0;                 // bytes
    float def[4] = {0, 0, 0, 0};  // boolean, integer and scalar use def[0]; vector x y z; colour r g b a
};

// A shader (or a phenomenon, which the renderer runs by itself) as its
// declaration states it, and where it stands.
struct MiDeclaration {
    std::string name;
    bool phenomenon = false;
    MiType result = MiType::Color;
    int version = 0;
    std::vector<MiParam> params;  // in the declaration's order
    int recordSize = 0;           // bytes of the parameter record
    std::string file;
    int line = 0;  // of the word `declare`

    const MiParam* param(std::string_view name) const;
};

// Reads the declarations of a declaration file's text:
//
//   # a comment
//   declare shader color "as_texture" (
//       color "texture" default 1 1 1 1,
//       color "opacity" default 1 1 1 1
//   )
//       version 1
//       apply texture
//   end declare
//
// `declare phenomenon` declares a shader the renderer runs by itself;
// parameters are `boolean`, `integer`, `scalar`, `vector`, `color`,
// `shader` and `array shader`, each with an optional default (`on`/`off`
// for booleans, one number, three for vectors, three or four for colours).
// A shader's declaration states its version; `apply` lists are read and
// ignored. Each declaration that cannot be read is skipped with a message
// "FILE:LINE: what" in `errors`, and reading goes on after it.
std::vector<MiDeclaration> parseMiDeclarations(std::string_view text, const std::string& file,
                                               std::vector<std::string>& errors);
}  // namespace host::mray

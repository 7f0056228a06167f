#pragma once

namespace game::match3hex {

// A cell of the honey board: column c (0..9) and row r (0..7).
struct HexCell {
    int c = 0;
    int r = 0;
    friend bool operator==(const HexCell&, const HexCell&) = default;
};

}  // namespace game::match3hex

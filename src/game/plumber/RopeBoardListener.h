#pragma once

#include <string_view>

namespace game::plumber {

// What the fireworks board tells its view and its screen; every call comes from a tap or from
// the board's own steps, and the view only animates what it hears.
class RopeBoardListener {
public:
    virtual ~RopeBoardListener() = default;
    // The piece took a new kind and step at once (deal, laid board): white, upright at its step.
    virtual void pieceDealt(int /*r*/, int /*c*/) {}
    // The piece took a quarter turn (the picture turns from where it stands).
    virtual void pieceTurned(int /*r*/, int /*c*/) {}
    // Colours or tints changed (a check, a lighting).
    virtual void coloursChanged() {}
    // The fire of the column was lit (it goes out for 1 s).
    virtual void fireLit(int /*c*/) {}
    // The fire reached the piece, entering from the side (the spark, the dark tint, the fuse sound).
    virtual void pieceBurnt(int /*r*/, int /*c*/, int /*entrySide*/) {}
    // A burn ended with its points and its number of rockets.
    virtual void burnEnded(int /*points*/, int /*rockets*/) {}
    // The rocket of the column leaves.
    virtual void rocketLaunched(int /*c*/) {}
    // The slot took the look of the piece `rows` above it and slides down to its row.
    virtual void pieceSlides(int /*r*/, int /*c*/, int /*rows*/, double /*seconds*/) {}
    // The slot is out of play, parked above the board at board height y.
    virtual void pieceParked(int /*r*/, int /*c*/, float /*y*/) {}
    // The slot was dealt anew and falls in from where it was parked.
    virtual void pieceFalls(int /*r*/, int /*c*/, double /*seconds*/) {}
    // For the tutorial: "tap_rope", "rocket_launched".
    virtual void tutorialAction(std::string_view /*action*/) {}
    // Something that holds a time-out ended (a check without a path, a burn's end, a lighting
    // that found nothing to light).
    virtual void holdLifted() {}
};

}  // namespace game::plumber

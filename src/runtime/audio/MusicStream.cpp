/*
 * Wraps a Mix_Music in a shared object that frees it when the last reference goes, keeping
 * SDL_mixer's types out of the header.
 */
#include "runtime/audio/MusicStream.h"

#include "runtime/core/Log.h"

#include <SDL_mixer.h>

#include <string>

namespace rt::audio {

std::shared_ptr<MusicStream> MusicStream::open(const std::filesystem::path& file) {
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        Log::warning("sound: cannot stream " + file.string() + ": " + Mix_GetError());
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<MusicStream>(new MusicStream(music));
}

MusicStream::~MusicStream() { Mix_FreeMusic(static_cast<Mix_Music*>(m_music)); }

double MusicStream::durationSeconds() const { return Mix_MusicDuration(static_cast<Mix_Music*>(m_music)); }

}  // namespace rt::audio

/*
 * Plays the close-button sound, or nothing while there is no audio player.
 */
#include "screens/CloseSound.h"

#include "game/AudioPlayer.h"
#include "game/GameConst.h"

void PlayCloseSound()
{
    if (auto* audio = AudioPlayer::Instance()) audio->PlayEffect(GameConst::SoundNames::CloseBtn);
}

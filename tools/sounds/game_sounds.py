#!/usr/bin/env python3
"""Synthesises the sounds the game's rules play: deployments, vehicles, combat, zones changing hands, the ambience
of towns and fields, and the end of a game. One small recipe a sound, built from the blocks in synth.py.

Usage: tools/sounds/game_sounds.py [data folder]   (default: data)
The output is the same bytes on every run, so the committed WAV files can be compared with a fresh run.
"""
import sys
from pathlib import Path

from synth import (band, beep, blast, chirp, echo, fade, match_loudness, melody, mix, noise, note, pulse, shape,
                   shot, swell, thud, tone, wobble, write_wav)

# Pitches of the notes the chimes and fanfares use.
C4, D4, E4, F4, G4, A4, B4 = 261.6, 293.7, 329.6, 349.2, 392.0, 440.0, 493.9
C5, E5, G5, C6 = 523.3, 659.3, 784.0, 1046.5
EB4, AB3, F3, C3 = 311.1, 207.7, 174.6, 130.8

BRASS = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15))
BELL = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))


def engine(seconds, seed, low, high, strokes):
    """A motor's rumble: a buzzing low tone under dark noise, pulsing with its strokes."""
    hum = tone(low, high, seconds, ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.2)))
    grit = noise(seconds, seed, 0.92)
    return pulse(mix((0, hum, 0.5), (0, grit, 2.0)), strokes, 0.5)


def footsteps(steps, interval, seed, fall=1.0):
    """Soft steps on earth; `fall` below 1 makes each quieter, as if moving away."""
    step = shape(noise(0.08, seed, 0.85), 0.002, 60)
    return mix(*[(k * interval, step, fall**k) for k in range(steps)])


def murmur(seconds, seed, voices):
    """Many people talking at once: voice-band noises, each rising and falling at its own syllable rate."""
    return mix(*[(0, wobble(band(seconds, seed + k, 0.6, 0.95), 2.5 + 0.7 * k, 0.8, k), 1.0) for k in range(voices)])


def wind(seconds, seed):
    """Air moving over open ground."""
    return wobble(noise(seconds, seed, 0.985), 0.4, 0.6)


def siren(seconds):
    """A distant siren sweeping up and down."""
    return tone(600, 600, seconds, ((1, 1.0), (2, 0.2)), vibrato=(0.5, 0.25))


def crackle(seconds, seed, pops):
    """A fire: a dark roar with sharp pops scattered through it."""
    roar = wobble(noise(seconds, seed, 0.97), 0.8, 0.5)
    pop = shape(noise(0.02, seed + 3, 0.1), 0.0005, 250)
    spacing = seconds / (pops + 1)
    scatter = [((k + 1) * spacing + 0.05 * ((k * 7) % 5 - 2) * spacing, pop, 0.3 + 0.1 * (k % 4)) for k in range(pops)]
    return mix((0, roar, 2.0), *scatter)


def metal(frequency, seconds, decay=20.0):
    """A metal part striking metal: inharmonic ringing partials."""
    return shape(tone(frequency, frequency, seconds, ((1, 1.0), (1.51, 0.6), (2.37, 0.4), (3.9, 0.2))), 0.0008, decay)


def whoosh(seconds, seed):
    """Something quick passing the ear."""
    return swell(band(seconds, seed, 0.3, 0.9), 0.6)


RECIPES = {
    # A bomb striking: the blast and a long settling roar.
    "Airstrike_hit-v2": lambda: blast(1.6, 11, 2.6),
    # A part clicking into its mount.
    "Attachment_placed_2": lambda: mix((0, metal(1400, 0.25, 30), 0.6), (0, thud(0.2, 12, 220, 110, 25), 0.5)),
    # The starter cranks, the engine catches and settles into a rumble.
    "CAR_Start_Engine_By_Tailpipe_mono": lambda: fade(
        mix((0, pulse(noise(0.6, 13, 0.8), 9, 0.9), 0.8), (0.55, engine(1.4, 14, 35, 48, 22), 1.0)), 0.1),
    # Shots ringing back from stone.
    "Cave_kill_rebels_2": lambda: echo(mix((0, shot(0.3, 15), 1.0), (0.18, shot(0.3, 16), 0.9)), 0.17, 0.45, 4),
    # Two equal low notes: neither side gives way.
    "Combat_stalemate-v1": lambda: melody([G4 / 2, G4 / 2], 0.35, 0.5, 5, BRASS),
    # The trucks roll to a stop and a bright chime marks the delivery.
    "Convoy_Arrived_Successfully_v3": lambda: mix(
        (0, fade(shape(engine(0.9, 17, 50, 38, 18), 0.05, 3), 0.1), 0.8), (0.5, melody([C5, G5], 0.15, 0.6, 6, BELL), 0.5)),
    # Goods gathered: two bright, quick rising notes.
    "Depot_Collect_2": lambda: melody([E5, C6], 0.07, 0.25, 18, BELL),
    # The game is lost: a slow falling line.
    "Endgame_lose-v1": lambda: melody([A4, F4, D4, AB3], 0.32, 0.7, 3.5, BRASS),
    # The game is won: a rising fanfare to the octave.
    "Endgame_win-v2": lambda: melody([C4, E4, G4, C5], 0.22, 0.8, 3, BRASS),
    # Rotor blades chopping the air as it passes overhead.
    "Helicopter_flyby-v3": lambda: swell(
        pulse(mix((0, noise(2.0, 18, 0.9), 2.0), (0, tone(70, 55, 2.0), 0.3)), 17, 0.85, 3), 0.45),
    # A radio crackle and two quick beeps: fresh intelligence on a zone.
    "Intel_on_zone-v5": lambda: mix(
        (0, shape(band(0.12, 19, 0.2, 0.8), 0.002, 30), 0.6), (0.12, beep(1000, 0.08), 0.4), (0.24, beep(1500, 0.1), 0.4)),
    # A crowd haggling in a market square.
    "Market_Chatting-v1": lambda: fade(murmur(2.5, 20, 6), 0.3),
    # A jet passing: its roar swells and its pitch drops as it goes by.
    "Plane_flyby-v1": lambda: swell(mix((0, noise(2.0, 21, 0.7), 1.2), (0, tone(420, 260, 2.0, ((1, 1.0), (2, 0.4))), 0.2)), 0.5),
    # A servo whine and the heavy clank of a metal foot.
    "ROBOTIC_Mech_Movement_03_Footstep_Fast_stereo": lambda: mix(
        (0, shape(tone(500, 900, 0.15, ((1, 1.0), (2, 0.5))), 0.01, 12), 0.2), (0.12, thud(0.3, 22, 140, 60, 14), 0.8),
        (0.12, metal(600, 0.3, 16), 0.3)),
    # A dark sting: a hidden base found.
    "Rebel_base_discovered-v6": lambda: mix(
        (0, thud(0.4, 23, 120, 50, 8), 0.6), (0.05, melody([C4, EB4, F3 * 2], 0.18, 0.7, 4, BRASS), 0.5)),
    # Steps shuffling into a cave, echoing.
    "Rebels_enter_cave_2": lambda: echo(footsteps(5, 0.17, 24), 0.12, 0.4, 3),
    # The countryside at peace: wind over fields and birds calling.
    "Rural_Good-v2": lambda: fade(mix((0, wind(2.5, 25), 3.0), (0.4, chirp(3000, 4200, 0.09), 0.15),
                                      (0.55, chirp(3200, 4400, 0.08), 0.12), (1.5, chirp(2800, 3900, 0.1), 0.15),
                                      (1.62, chirp(3000, 4100, 0.09), 0.12)), 0.3),
    # The countryside troubled: a cold wind and a low, uneasy drone.
    "Rural_bad_v2": lambda: fade(mix((0, wind(2.5, 26), 3.0), (0, wobble(tone(C3 / 2, C3 / 2 * 0.97, 2.5, BRASS), 0.3, 0.7), 0.15)), 0.3),
    # A low double buzz: the soldier cannot go there.
    "Solder_cant_move-v2": lambda: mix(
        (0, beep(150, 0.12, ((1, 1.0), (3, 0.33), (5, 0.2))), 0.5), (0.17, beep(150, 0.12, ((1, 1.0), (3, 0.33), (5, 0.2))), 0.5)),
    # A light tap on the map where the soldier will go.
    "Soldier_Deploy_Tap-v6": lambda: mix((0, thud(0.1, 27, 300, 180, 40), 0.5), (0, metal(2400, 0.06, 70), 0.2)),
    # The soldier dropped onto the ground: a heavy thud.
    "Soldier_deploy_Drop-v5": lambda: thud(0.4, 28, 150, 42, 11),
    # Training begins: a rising call.
    "Soldier_training_beginv4": lambda: melody([C5, G5], 0.16, 0.45, 6, BRASS),
    # Training done: the call falls back and resolves.
    "Soldier_training_end_v4": lambda: mix((0, melody([G5, C5], 0.14, 0.4, 6, BRASS), 1.0), (0.3, note(C6, 0.4, 6, BELL), 0.5)),
    # War drums quickening, then a horn.
    "Start_of_combat-v1": lambda: mix(
        (0, thud(0.4, 29, 120, 55, 9), 0.8), (0.3, thud(0.4, 30, 120, 55, 9), 0.8), (0.5, thud(0.4, 31, 120, 55, 9), 0.9),
        (0.65, note(G4 / 2, 0.6, 3, BRASS), 0.4)),
    # A heavy crate set down, its metal corners ringing.
    "Supervisor_Drop_v5": lambda: mix((0, thud(0.5, 32, 110, 38, 9), 0.9), (0, metal(900, 0.4, 12), 0.25)),
    # A quick rising blip: the supervisor is picked.
    "Supervisor_Select_v3": lambda: shape(tone(660, 990, 0.15, ((1, 1.0), (2, 0.2))), 0.004, 18),
    # A cannon shot, its roar and the barrel's ring.
    "Tank_Attacking_3": lambda: mix((0, shot(0.3, 33), 1.0), (0, blast(1.0, 34, 5), 0.7), (0, metal(320, 0.6, 8), 0.1)),
    # The engine's drone and the treads clanking as it rolls.
    "Tank_Movement_2": lambda: fade(mix((0, engine(1.5, 35, 40, 44, 14), 0.8), (0, pulse(metal(700, 1.5, 0), 8, 1.0, 12), 0.1)), 0.1),
    # Two clean beeps, the second lower.
    "UI_Beep_Double_Clean_Down_stereo": lambda: mix((0, beep(1200, 0.09), 0.4), (0.13, beep(900, 0.11), 0.4)),
    # A town in trouble: a low rumble and a siren in the distance.
    "Urban_bad-v1": lambda: fade(mix((0, noise(2.5, 36, 0.985), 3.0), (0, siren(2.5), 0.05)), 0.3),
    # A town at ease: the hum of traffic and people about.
    "Urban_good-v1": lambda: fade(mix((0, wobble(noise(2.5, 37, 0.98), 0.3, 0.4), 2.5), (0, murmur(2.5, 38, 3), 0.3)), 0.3),
    # The deep rumble of a mountain waking.
    "Volcano-Sfx-4-PC": lambda: fade(swell(mix((0, noise(2.0, 39, 0.995), 8.0), (0, tone(32, 28, 2.0), 0.4)), 0.4), 0.05),
    # The government takes the zone: a bright rising chord.
    "Zone_control_change_Gov-v4": lambda: melody([C5, E5, G5], 0.1, 0.55, 5, BELL),
    # The insurgents take the zone: a dark falling line.
    "Zone_control_change_insurgents-v8": lambda: mix(
        (0, melody([EB4, C4, AB3], 0.12, 0.55, 5, BRASS), 0.8), (0, thud(0.5, 40, 90, 40, 6), 0.4)),
    # A success: a rising fifth with a bell on top.
    "aasuccess-v2": lambda: mix((0, melody([G4, D4 * 2], 0.14, 0.6, 5, BRASS), 0.8), (0.14, note(D4 * 4, 0.5, 6, BELL), 0.3)),
    # A field burning: roar and crackle.
    "burning_field_01": lambda: fade(crackle(2.0, 41, 14), 0.2),
    # One countdown tick.
    "countdown_beep": lambda: beep(880, 0.15, ((1, 1.0), (2, 0.1))),
    # A bubbly pop.
    "dna_pop_sfx": lambda: shape(tone(300, 1200, 0.12), 0.002, 30),
    # A small drone buzzing past.
    "drone_fly": lambda: swell(mix((0, tone(190, 170, 1.5, ((1, 1.0), (2, 0.6), (3, 0.4), (4, 0.3)), (7, 0.02)), 0.3),
                                   (0, band(1.5, 42, 0.3, 0.8), 0.5)), 0.5),
    # A burst of rifle fire.
    "insurgent_assault": lambda: mix(*[(k * 0.11 + 0.02 * (k % 3), shot(0.3, 43 + k), 0.8 + 0.1 * (k % 2)) for k in range(8)]),
    # The insurgents wiped out: a blast and a falling tone.
    "insurgents_destroyed-v4": lambda: mix((0, blast(1.2, 51, 3.5), 0.8), (0.15, shape(tone(600, 150, 0.8, BRASS), 0.01, 4), 0.2)),
    # Running feet, fading into the distance.
    "insurgents_fleeing-v1": lambda: footsteps(7, 0.13, 52, 0.75),
    # A swelling low rise: insurgents appear.
    "insurgents_spawn-v3": lambda: fade(mix((0, tone(90, 180, 0.9, BRASS), 0.4), (0, band(0.9, 53, 0.5, 0.95), 0.4)), 0.15),
    # A lair blown apart, with a long rumbling tail.
    "lair_destroyed": lambda: mix((0, blast(1.8, 54, 2.0), 0.9), (0.25, blast(1.2, 55, 3.0), 0.5)),
    # A hidden field found: a soft shimmering chord over the breeze.
    "opium_field_discovery_02_no_bird": lambda: fade(mix((0, wind(1.2, 56), 1.5), (0.05, melody([A4, C5, E5], 0.08, 1.0, 3, BELL), 0.3)), 0.1),
    # A sonar ping.
    "ping": lambda: shape(tone(1500, 1500, 0.6, ((1, 1.0), (2, 0.05))), 0.002, 8),
    # A gift arriving: two warm rising notes.
    "receive_gift": lambda: melody([E5, G5, C6], 0.09, 0.35, 9, BELL),
    # A gift sent off: a whoosh and a falling chime.
    "send_gift": lambda: mix((0, whoosh(0.3, 57), 0.8), (0.15, melody([C6, G5], 0.09, 0.3, 10, BELL), 0.4)),
    # A fort raised: hammer knocks and a low chord.
    "vampire_fort_create-v2": lambda: mix(*[(k * 0.18, thud(0.15, 58 + k, 260, 160, 30), 0.6) for k in range(3)],
                                          (0.5, melody([C4 / 2, G4 / 2, C4], 0.0, 0.6, 4, BRASS), 0.4)),
    # A fort collapsing: a blast and falling rubble.
    "vampire_fort_destroyed": lambda: mix((0, blast(1.5, 62, 3.0), 0.8),
                                          *[(0.2 + 0.09 * k, thud(0.2, 63 + k, 200 - 10 * k, 90, 25), 0.3) for k in range(9)]),
    # The developers' sound bench: a crowd shouting, children laughing, a cough, a crow, a sickly pulse and a
    # last breath.
    "angrymob": lambda: fade(mix((0, murmur(2.0, 72, 7), 1.0),
                                 *[(0.25 * k, shape(band(0.3, 73 + k, 0.5, 0.9), 0.03, 6), 0.5) for k in range(6)]), 0.2),
    "childrenlaugh": lambda: mix(*[(0.16 * k, shape(tone(620 + 40 * (k % 3), 560, 0.12, ((1, 1.0), (2, 0.3))), 0.01, 14),
                                    0.6 - 0.05 * k) for k in range(7)]),
    "cough": lambda: mix((0, shape(band(0.25, 81, 0.2, 0.7), 0.005, 14), 1.0), (0.3, shape(band(0.2, 82, 0.2, 0.7), 0.005, 16), 0.7)),
    "crow": lambda: mix(*[(0.32 * k, shape(mix((0, tone(520, 430, 0.22, ((1, 1.0), (2, 0.7), (3, 0.5), (5, 0.3))), 0.5),
                                              (0, band(0.22, 84 + k, 0.4, 0.8), 0.5)), 0.01, 8), 0.8) for k in range(3)]),
    "infect": lambda: fade(mix((0, wobble(tone(110, 90, 1.2, BRASS), 3.0, 0.6), 0.5), (0, band(1.2, 88, 0.6, 0.95), 0.3)), 0.15),
    "lastbreath": lambda: fade(swell(band(1.6, 91, 0.3, 0.9), 0.3), 0.3),
}


def main():
    audio = Path(sys.argv[1] if len(sys.argv) > 1 else "data") / "audio"
    audio.mkdir(parents=True, exist_ok=True)
    for name, recipe in RECIPES.items():
        # Soft edges on every sound, so none starts or stops with a click; all heard alike loud.
        write_wav(audio / (name + ".wav"), match_loudness(fade(recipe(), 0.01)))


if __name__ == "__main__":
    main()

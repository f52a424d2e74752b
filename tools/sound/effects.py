"""Recipes of the sound effects and short interface clips. Each recipe returns (samples, peak dBFS)."""

import random

from synth import (adsr, bandpass, concat, decay, gain, highpass, lowpass, midi_hz, mix_into, modal, noise,
                   silence, sweep, tone)


def _rng(name):
    return random.Random("pinwood-sfx-" + name)


def _knock(f, seconds=0.25, bright=1.0, rng=None):
    """A hollow wooden knock: inharmonic modes plus a short noise strike."""
    body = modal([f, f * 2.57, f * 4.21], seconds, [0.06, 0.03, 0.015], [1.0, 0.5 * bright, 0.25 * bright])
    strike = decay(bandpass(noise(0.02, rng), f * 6, 1.5), 0.004)
    return mix_into(body, gain(strike, 0.6))


def _chime(notes, step, tau=0.35, shape="sine", tail=0.4):
    out = silence(step * len(notes) + tail)
    for i, n in enumerate(notes):
        f = midi_hz(n)
        note = modal([f, f * 2.0, f * 3.01], step + tail, [tau, tau * 0.5, tau * 0.25], [1.0, 0.3, 0.12])
        if shape != "sine":
            note = mix_into(note, gain(decay(tone(f, step + tail, shape), tau * 0.5), 0.25))
        mix_into(out, note, at=i * step)
    return out


def _click(rng, centre=3500, seconds=0.012):
    return decay(bandpass(noise(seconds, rng), centre, 2.0), 0.003, attack=0.0002)


def screw_on(rng):
    # The screw backs out: a rising metallic squeak over a light thread rattle.
    squeak = adsr(sweep(700, 1500, 0.22, "tri", vibrato=(38, 0.03)), 0.01, 0.05, 0.7, 0.06)
    squeak = bandpass(squeak, 1200, 0.8)
    rattle = [v * (0.5 + 0.5 * (i // 600 % 2)) for i, v in enumerate(highpass(noise(0.22, rng), 3000))]
    return mix_into(gain(squeak, 1.0), gain(decay(rattle, 0.1), 0.12)), -5.0


def screw_off(rng):
    # Driven home: a short falling squeak, the head's click as it seats, then a deep thunk into the wood.
    squeak = adsr(sweep(1300, 600, 0.09, "tri"), 0.005, 0.02, 0.6, 0.03)
    thud = decay(sweep(120, 45, 0.22), 0.07)
    body = _knock(180, 0.24, 0.5, rng)
    out = silence(0.34)
    mix_into(out, gain(bandpass(squeak, 1000, 0.7), 0.5))
    mix_into(out, gain(_click(rng, 4200), 0.7), at=0.075)
    mix_into(out, gain(thud, 1.2), at=0.08)
    mix_into(out, gain(body, 0.6), at=0.08)
    return out, -1.0


def whoosh(rng):
    # A plank swings free of its last pin: air rushing past, rising and falling.
    out = silence(0.42)
    for k, centre in enumerate([500, 700, 950, 1200, 1300, 1150, 900, 650]):
        piece = adsr(bandpass(noise(0.09, rng), centre, 1.2), 0.03, 0.02, 0.8, 0.04)
        mix_into(out, gain(piece, 0.5 + 0.5 * min(k, 7 - k) / 3.5), at=k * 0.04)
    return out, -6.0


def clatter(rng):
    # A plank leaves the board: a few soft knocks tumbling away, each quieter.
    out = silence(0.6)
    at = 0.0
    for k in range(4):
        mix_into(out, gain(_knock(rng.uniform(160, 260), 0.2, 0.7, rng), 0.8 ** k), at=at)
        at += rng.uniform(0.07, 0.13)
    return out, -8.0


def wrong_hole(rng):
    # A dull double buzz: "no".
    a = decay(lowpass(tone(150, 0.12, "square"), 1200), 0.08)
    return concat(a, silence(0.04), gain(a, 0.8)), -5.0


def wood(rng):
    return _knock(190, 0.3, 1.0, rng), -2.0


def lose(rng):
    # A descending "wah-wah" on a muted trumpet-like square wave.
    out = silence(1.6)
    for i, (n, d) in enumerate([(67, 0.3), (66, 0.3), (65, 0.3), (64, 0.7)]):
        f = midi_hz(n)
        v = adsr(sweep(f, f * (0.94 if i == 3 else 1.0), d, "square", vibrato=(5.5, 0.012)), 0.02, 0.1, 0.7,
                 0.08)
        mix_into(out, lowpass(v, 1400), at=i * 0.3)
    return out, -7.0


def unlock(rng):
    # A lock springs open: two bright clicks and a short metal ring.
    out = silence(0.45)
    mix_into(out, _click(rng, 4200), at=0.0)
    mix_into(out, gain(_click(rng, 3000, 0.02), 0.9), at=0.06)
    mix_into(out, gain(modal([1870, 2930, 4410], 0.38, [0.12, 0.07, 0.04], [0.4, 0.3, 0.2]), 0.8), at=0.06)
    return out, -1.0


def hint(rng):
    return _chime([84, 88, 91, 96], 0.06, tau=0.25), -3.0


def hammer_hit(rng):
    # A mallet blow: heavy thump, a wooden crack and a clang.
    out = silence(0.6)
    mix_into(out, decay(sweep(180, 50, 0.25), 0.07))
    mix_into(out, gain(decay(bandpass(noise(0.15, rng), 1800, 0.9), 0.03), 0.8))
    mix_into(out, gain(modal([523, 1398, 2410], 0.55, [0.2, 0.1, 0.05], [0.3, 0.25, 0.15]), 0.7), at=0.005)
    return out, -1.0


def button_broken(rng):
    # The skill is armed: a crackle of splintering wood.
    out = silence(0.45)
    for k in range(9):
        t = k * 0.035 + rng.uniform(0, 0.02)
        mix_into(out, gain(_knock(rng.uniform(350, 900), 0.1, 1.4, rng), 0.5 + 0.5 * rng.random()), at=t)
    return out, -2.0


def button(rng):
    return _knock(620, 0.09, 0.8, rng), -4.0


def ui_select(rng):
    return decay(tone(1568, 0.08, "tri"), 0.025), -6.0


def btn_play(rng):
    return _chime([72, 79, 84], 0.07, tau=0.22, shape="tri"), -2.0


def button_shop(rng):
    # Coins in a pouch.
    out = silence(0.5)
    for k in range(5):
        f = rng.uniform(2400, 3600)
        mix_into(out, gain(modal([f, f * 1.48], 0.2, [0.05, 0.03], [0.5, 0.3]), 0.7), at=k * 0.06)
    return out, -3.0


def setting_show(rng):
    return adsr(sweep(500, 1100, 0.16, "tri"), 0.01, 0.05, 0.6, 0.05), -6.0


def setting_close(rng):
    return adsr(sweep(1100, 500, 0.16, "tri"), 0.01, 0.05, 0.6, 0.05), -6.0


def button_next(rng):
    return _chime([76, 81], 0.08, tau=0.25, shape="tri"), -3.0


def popup_revive(rng):
    # A hopeful rising swell: the second chance.
    out = _chime([69, 72, 76, 81], 0.09, tau=0.4)
    mix_into(out, gain(adsr(sweep(220, 440, 0.5, "tri"), 0.2, 0.1, 0.8, 0.2), 0.3))
    return out, -2.0


def button_revive(rng):
    return _chime([72, 76, 79, 84, 88], 0.06, tau=0.35, shape="tri"), -2.0


def countdown_tick(rng):
    # A clock's tick on a wood block.
    return concat(_knock(1250, 0.08, 0.4, rng), silence(0.02)), -4.0


def popup_node(rng):
    return _chime([79, 74, 79], 0.08, tau=0.3), -3.0


def buy_item_reward(rng):
    out = silence(0.7)
    mix_into(out, decay(tone(midi_hz(83), 0.08, "square"), 0.06))
    mix_into(out, decay(tone(midi_hz(88), 0.6, "square"), 0.15), at=0.08)
    return lowpass(out, 5000), -4.0


def select_item_shop(rng):
    return _chime([86], 0.05, tau=0.12), -5.0


def popup_gif(rng):
    # Sparkles: a gift appears.
    out = silence(0.9)
    for k in range(10):
        f = midi_hz(rng.choice([84, 86, 88, 91, 93, 96]))
        mix_into(out, gain(modal([f, f * 2.0], 0.3, [0.1, 0.05], [0.5, 0.2]), 0.4 + 0.4 * rng.random()),
                 at=k * 0.06)
    return out, -3.0


def collect_item(rng):
    return _chime([76, 79, 84, 91], 0.05, tau=0.3, shape="square"), -3.0


def play_button(rng):
    out = _chime([67, 72, 76, 79], 0.07, tau=0.3, shape="tri")
    mix_into(out, gain(_knock(300, 0.2, 0.5, rng), 0.6))
    return out, -2.0


def choice_level(rng):
    return concat(_knock(520, 0.06, 0.5, rng), _chime([84], 0.05, tau=0.15)), -3.0


def page_turn(rng):
    # Paper swish: band-passed noise whose centre sweeps.
    n = noise(0.35, rng)
    lo = bandpass(n[: len(n) // 2], 2500, 0.7)
    hi = bandpass(n[len(n) // 2:], 4200, 0.7)
    return adsr(concat(lo, hi), 0.08, 0.1, 0.7, 0.15), -6.0


def win_clip(k):
    motifs = [[72, 76, 79, 84], [67, 71, 74, 79, 83], [74, 78, 81, 86], [60, 64, 67, 72, 76, 79]]

    def make(rng):
        out = _chime(motifs[k], 0.11, tau=0.5, shape="tri")
        return out, -2.0
    return make


def lose_clip(rng):
    return _chime([69, 65, 62], 0.16, tau=0.4), -3.0


# Resource name under "Sounds/" -> recipe.
EFFECTS = {
    "sfx_button": button,
    "sfx_ui_select": ui_select,
    "sfx_screw_off": screw_off,
    "sfx_screw_on": screw_on,
    "sfx_wrong_hole": wrong_hole,
    "sfx_wood": wood,
    "sfx_whoosh": whoosh,
    "sfx_clatter": clatter,
    "sfx_lose": lose,
    "sfx_unlock": unlock,
    "sfx_btn_hint": hint,
    "sfx_button_hamer_hit": hammer_hit,
    "sfx_btn_play": btn_play,
    "sfx_button_shop": button_shop,
    "sfx_button_broken": button_broken,
    "sfx_btn_setting_show": setting_show,
    "sfx_btn_setting_close": setting_close,
    "sfx_button_next": button_next,
    "sfx_popup_revive": popup_revive,
    "sfx_button_revive": button_revive,
    "sfx_TIME_COUTDOWN_LOOP": countdown_tick,
    "sfx_popup_node": popup_node,
    "sfx_buy_item_reward": buy_item_reward,
    "sfx_SELLECT_ITEM_SHOP": select_item_shop,
    "sfx_popup_gif": popup_gif,
    "sfx_button_collect_item": collect_item,
    "play_button": play_button,
    "choice_level": choice_level,
    "page_turn": page_turn,
    "dialog_win_1": win_clip(0),
    "dialog_win_2": win_clip(1),
    "dialog_win_3": win_clip(2),
    "win_1": win_clip(3),
    "lose_1": lose_clip,
}


def render(name):
    samples, peak = EFFECTS[name](_rng(name))
    return samples, peak

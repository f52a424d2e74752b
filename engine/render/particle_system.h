#pragma once
// A small particle effect: Play emits a burst from the object's position, each particle flies off at a
// random angle within the spread, falls under gravity and fades from startColor to endColor over its
// lifetime. Simulated in game (scaled) time in world space, so a moving emitter leaves its particles behind.
// Each system draws from its own seeded generator: effects look the same every run and never shift the
// game's random choices.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class ParticleSystem : public Renderer {
  public:
    int burstCount = 20;
    float lifetime = 1;
    float startSpeed = 3;                    ///< world units per second
    float gravity = 9.81f;                   ///< world units per second squared, pulling towards -y
    float spreadDegrees = 360;               ///< width of the cone of directions, centred on `direction`
    float direction = 90;                    ///< degrees, counter-clockwise from +x
    float startSize = 0.2f, endSize = 0.2f;  ///< world units
    /// Each particle's speed varies by up to this share either way, so a burst scatters instead of
    /// flying out as one ring.
    float speedJitter = 0;
    /// Each particle turns at a random rate up to this many degrees per second, either way.
    float spinDegrees = 0;
    /// Share of its speed a particle loses per second to the air (confetti flutters down).
    float drag = 0;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    /// Drawn on each particle; a plain coloured square without one.
    std::shared_ptr<Texture> texture;
    bool playOnAwake = false;
    uint32_t randomSeed = 1;

    /// Emits a burst here and in every particle system below this object.
    void Play();
    /// Ends the effect here and below: live particles are cleared.
    void Stop();
    /// Emits `count` particles now without changing whether the system is playing.
    void Emit(int count);
    /// From Play until its last particle has died.
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    void Awake() override;
    void Update() override;
    void Draw(RenderContext& context) override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, angle = 0, spin = 0;
    };
    void PlayHere();

    std::vector<Particle> particles_;
    // Made at the first emission: seeding a generator costs as much as the rest of a system's set-up, and
    // a level builds a hundred systems of which a few ever play. The seed is the one Awake saw.
    std::unique_ptr<std::mt19937> random_;
    uint32_t seed_ = std::mt19937::default_seed;
    bool playing_ = false;
};

}  // namespace engine

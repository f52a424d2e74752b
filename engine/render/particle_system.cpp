/*
 * Simulates and draws bursts of short-lived coloured quads. Emitting fills a list of particles in
 * world space and switches updating on; each update ages, slows and moves them, drops the expired
 * ones and switches itself off once the list is empty. Drawing only reads that list, deriving size
 * and colour from age.
 */
#include "engine/render/particle_system.h"

#include "engine/app/frame_pacing.h"
#include "engine/render/draw2d.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {

void ParticleSystem::Awake() {
    seed_ = randomSeed;
    if (playOnAwake) PlayHere();
}

void ParticleSystem::Play() {
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>())
        system->PlayHere();
}

void ParticleSystem::PlayHere() {
    playing_ = true;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        system->playing_ = false;
        system->particles_.clear();
    }
}

void ParticleSystem::Emit(int count) {
    // Comes before the count check so that a burst of 0 still gets one Update, which finds no
    // particles and clears playing_.
    SetUpdating(true);
    if (count <= 0) return;
    if (!random_) random_ = std::make_unique<std::mt19937>(seed_);
    std::mt19937& random = *random_;
    Vec2 origin = transform().position().xy();
    std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
    for (int i = 0; i < count; ++i) {
        // With direction 90 and spreadDegrees 60, unit's -0.5 to 0.5 gives angles from 60 to 120
        // degrees.
        float angle = (direction + unit(random) * spreadDegrees) * kDeg2Rad;
        float speed = startSpeed * (1 + 2 * unit(random) * speedJitter);
        float turn = 2 * unit(random) * spinDegrees;
        particles_.push_back(
            {origin, Vec2{std::cos(angle), std::sin(angle)} * speed, 0, 360 * (unit(random) + 0.5f), turn});
    }
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        // Clamped at 0 because a long step would otherwise reverse the motion: drag 3 over 0.5 s
        // gives a factor of -0.5.
        p.velocity = p.velocity * std::max(0.0f, 1 - drag * dt);
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (particles_.empty()) {
        playing_ = false;
        SetUpdating(false);  // an idle system costs the frame nothing until it emits again
    } else {
        FramePacing::KeepFullRate();
    }
}

void ParticleSystem::Draw(RenderContext& context) {
    for (const Particle& p : particles_) {
        // A lifetime of 0 would divide by zero, so such particles take their end size and colour.
        float t = lifetime > 0 ? p.age / lifetime : 1;
        float size = startSize + (endSize - startSize) * t;
        Affine2 at = Affine2::TRS(p.position, p.angle, {1, 1});
        Draw2D::WorldQuad(context, texture.get(), at, {-size / 2, -size / 2, size, size},
                          Color::Lerp(startColor, endColor, t));
    }
}

}  // namespace engine

/*
 * Counts registrations against completion reports; the callback runs inside the report that brings
 * them level, so subjects need to register before the first ones finish.
 */
#include "game/view/ParticleDeathnote.h"

#include "eng/core/Fields.h"

namespace korvun::engine {

void ParticleDeathnote::RegisterSubject(ParticleDeathnoteSubject&)
{
    ++subjects;
}

void ParticleDeathnote::NotifyComplete(ParticleDeathnoteSubject&)
{
    ++deathcount;
    if (deathcount >= subjects) callback.Invoke();
}

void ParticleDeathnote::Reflect(eng::Fields& f)
{
    f.Add("subjects", subjects);
    f.Add("deathcount", deathcount);
}

} // namespace korvun::engine

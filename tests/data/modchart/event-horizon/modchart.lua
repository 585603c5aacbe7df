-- Event Horizon: a starfield fades in behind the singers, the HUD leans with the beat, and while both
-- sides sing (sections 94 to 97) the receptors sway and the HUD leans hard. A video plays behind the
-- stage from the start, and again from the duet's first beat.
local duetFirst, duetLast = 94, 97

local function inDuet()
  local section = math.floor(curStep / 16)
  return section >= duetFirst and section <= duetLast
end

function start(song)
  initBackgroundVideo('frames')
  makeSprite('starfield', 'starfield', true)
  setActorAlpha(0, 'starfield')
  tweenFadeIn('starfield', 1, 8, 'starsShown')
end

function starsShown(id)
  print('the stars are out: ' .. id)
end

local swayed = false

local function placeReceptors(beat, amount)
  for i = 0, 7 do
    local phase = beat * math.pi / 2 + i * 0.7
    setActorX(_G['defaultStrum' .. i .. 'X'] + amount * 36 * math.sin(phase), i)
    setActorY(_G['defaultStrum' .. i .. 'Y'] + amount * 18 * math.cos(phase), i)
  end
end

function update(elapsed)
  local beat = songPos / crochet
  if inDuet() then
    camHudAngle = 6 + 1.5 * math.sin(beat * math.pi / 2)
    placeReceptors(beat, 1)
    swayed = true
  else
    camHudAngle = 2.5 * math.sin(beat * math.pi / 4)
    if swayed then
      placeReceptors(beat, 0)
      swayed = false
    end
  end
end

local duetVideo = false

function beatHit(beat)
  if inDuet() and not duetVideo then
    initBackgroundVideo('frames')
    duetVideo = true
  end
  if inDuet() and beat % 2 == 0 then setHudZoom(1.04) end
end

/*
 * Builds preset names of the form adjective plus noun from three newline-separated word lists.
 * Each list is split into a juce::StringArray once, on the first call of its accessor, and kept
 * for the rest of the program. randomName draws an adjective, may turn it into a past form with
 * pastForm and capitalises it. It then adds either a countable noun, sometimes with an "s", or an
 * uncountable one. The counts in the header bound the random indices, so they have to match the
 * lengths of these lists.
 */
#include "PresetNames.h"

namespace PresetNames
{
// One word per line, split with addLines; the bounds below are these lists' lengths.
const char* const adjectiveText =
    "adventurous\naggressive\nagreeable\nalert\nalive\namusing\nangry\nannoying\n"
    "anxious\narrogant\nashamed\nattractive\naverage\nawful\nbad\nbeautiful\nbest\n"
    "better\nbewildering\nblack\nbloody\nblue\nblushing\nbrainy\nbrave\nbreakable\n"
    "breaking\nbright\nbrutal\nbusy\ncalm\ncareful\ncautious\ncharming\ncheerful\n"
    "clean\nclear\nclever\ncloudy\nclumsy\ncolourful\ncomfortable\nconcerning\n"
    "condemning\nconfusing\ncooperative\ncourageous\ncrazy\ncreepy\ncrowding\ncruel\n"
    "curious\ncute\ndancing\ndangerous\ndark\ndefeating\ndefiant\ndelightful\n"
    "determined\ndifferent\ndifficult\ndisgusting\ndistinct\ndisturbing\ndizzy\n"
    "doubtful\ndrab\ndull\neager\neasy\nelated\nelegant\nembarrassing\nenchanting\n"
    "encouraging\nenergetic\nenthusiastic\nenvious\nevil\nexciting\nexpensive\n"
    "exuberant\nfair\nfaithful\nfamous\nfancy\nfantastic\nfierce\nfilthy\nfine\n"
    "foolish\nfragile\nfrail\nfrantic\nfriendly\nfrightening\nfunny\ngentle\ngifted\n"
    "glamorous\ngleaming\nglittering\nglorious\ngood\ngorgeous\ngraceful\ngrieving\n"
    "grotesque\ngrumpy\nhandsome\nhappy\nhealthy\nhelpful\nhelpless\nhilarious\n"
    "homeless\nhomely\nhorrible\nhungry\nhurt\nill\nimportant\nimpossible\n"
    "inexpensive\ninnocent\ninquisitive\nitchy\njealous\njittery\njolly\njoyous\n"
    "kind\nlazy\nlight\nlively\nlone\nlonely\nlong\nlovely\nlucky\nmagnificent\n"
    "misty\nmodern\nmotionless\nmuddy\nmushy\nmysterious\nnasty\nnaughty\nnervous\n"
    "nice\nnutty\nobedient\nobnoxious\nodd\nold-fashioned\nopen\noutrageous\n"
    "outstanding\npanicky\nperfect\nplain\npleasant\npoised\npoor\npowerful\n"
    "precious\nprickly\nproud\npsychedelic\nputrid\npuzzling\nquaint\nreal\n"
    "red-eyed\nrelieving\nreptilian\nrepulsive\nresonant\nrich\nscary\nselfish\n"
    "shiny\nshy\nsilly\nsleepy\nsmiling\nsmoggy\nsore\nsparkling\nsplendid\n"
    "spotless\nstormy\nstrange\nstupid\nsuccessful\nsuper\ntalented\ntame\ntasty\n"
    "tender\ntense\nterrible\nthankful\nthoughtful\nthoughtless\ntiring\ntough\n"
    "troubling\nugliest\nugly\nuninterested\nunsightly\nunusual\nupset\nuptight\n"
    "vast\nvictorious\nvivacious\nwandering\nweary\nwicked\nwide-eyed\nwild\nwitty\n"
    "worried\nworrisome\nwrong\nzany\nzealous";

// Countable nouns: randomName may append a bare "s" to any of these.
const char* const nounText =
    "actor\naddition\nadvertisement\nafternoon\nair\nairport\nambulance\nanimal\n"
    "answer\napple\narea\nart\nback\nballoon\nbanana\nbeard\nbed\nboy\nbreakfast\n"
    "brother\ncamera\ncandle\ncar\ncaravan\ncarpet\ncartoon\ncase\nchange\nchina\n"
    "computer\nconnection\nconnective\ncrayon\ncrowd\ndaughter\nday\ndealer\ndeath\n"
    "diamond\ndinner\ndisease\ndoctor\ndog\ndream\ndrop\negg\nelephant\nengine\n"
    "evening\neye\nface\nfact\nfather\nflag\nflower\nfootball\nforest\nfountain\n"
    "friend\nfunction\nfurnace\ngame\ngarage\ngarden\nghost\ngirl\ngroove\nguitar\n"
    "guy\nhair\nhamburger\nhelicopter\nhelmet\nholiday\nhorse\nhospital\nhouse\n"
    "illusion\ninsect\niron\nisland\nissue\njackal\njuice\nkangaroo\nkind\nking\n"
    "kitchen\nkite\nlamp\nlawyer\nleather\nlighter\nlion\nliquid\nlizard\nlock\n"
    "machine\nmagazine\nmagician\nmarket\nmicrophone\nminute\nmoment\nmonkey\n"
    "morning\nmother\nmotorcycle\nnail\nnapkin\nneedle\nnest\nnight\nnotebook\n"
    "number\nocean\noffice\noil\norange\noyster\npainting\nparrot\npart\npencil\n"
    "piano\npillow\npizza\nplanet\nplastic\npoint\npower\npresident\nprogram\nqueen\n"
    "question\nrain\nrainbow\nreason\nrefrigerator\nrestaurant\nright\nriver\n"
    "rocket\nroom\nrose\nschool\nscooter\nservice\nshampoo\nshoe\nside\nsolid\n"
    "spoon\nstate\nstone\nstudent\nsugar\nsystem\ntea\nteacher\ntelephone\n"
    "television\ntent\ntime\ntrain\ntruck\numbrella\nvan\nvase\nvegetable\nvulture\n"
    "wall\nwater\nweek\nwhale\nwindow\nwire\nwisdom\nworld\nxylophone\nyak\nzebra\n"
    "zoo";

// Nouns that read wrong with an added "s".
const char* const uncountableNounText =
    "algebra\narmy\nbattery\nbatteries\nbeach\nbeaches\nbranch\nbranches\nbrush\n"
    "bush\nbusiness\nbusinesses\ncalculus\ncarbon\nchild\nchildren\nchurch\n"
    "churches\ndeluxe\ndress\neducation\nenergy\nfamily\nfancy\nfish\nfunk\n"
    "furniture\ngas\ngases\nglass\ngold\ngrass\nhealth\nhoney\nhydrogen\nice\n"
    "information\ninsurance\njelly\njewellery\nknife\nknives\nlibrary\nlunch\n"
    "lunches\nman\nmatch\noxygen\npeople\nperson\npotato\nresearch\nsandwich\n"
    "shorts\nstudies\nstudy\nsynthesis\ntraffic\ntrousers\ntomato\ntwist";

const juce::StringArray& adjectives()
{
    // A function-local static, so the split happens once, on first use, and C++ runs that
    // initialisation only once even if first calls happen at the same time.
    static const auto words = juce::StringArray::fromLines (adjectiveText);
    return words;
}

const juce::StringArray& nouns()
{
    // Same once-only split; randomName reaches this list for about seven names in ten.
    static const auto words = juce::StringArray::fromLines (nounText);
    return words;
}

const juce::StringArray& uncountableNouns()
{
    // Same once-only split; used for roughly three names in ten.
    static const auto words = juce::StringArray::fromLines (uncountableNounText);
    return words;
}

juce::String pastForm (const juce::String& adjective)
{
    // These words are checked before the general "ing" rule below, which would otherwise give
    // "danced" or "wandered".
    if (adjective == "dancing" || adjective == "gleaming" || adjective == "grieving"
        || adjective == "outstanding" || adjective == "wandering")
        return adjective;

    // This form is irregular; the general rule would give "breaked".
    if (adjective == "breaking")
        return "broke";

    // Drops the three letters and adds "ed": "tiring" gives "tir" + "ed" = "tired", and
    // "bewildering" gives "bewildered". Words without that ending fall through unchanged.
    if (adjective.endsWith ("ing"))
        return adjective.dropLastCharacters (3) + "ed";

    return adjective;
}

juce::String capitalised (const juce::String& word)
{
    // For an empty word both substrings are empty, so the result is empty. Only the first
    // character goes through toUpperCase.
    return word.substring (0, 1).toUpperCase() + word.substring (1);
}

juce::String randomName (juce::Random& random)
{
    // nextInt (n) returns 0 to n - 1, so adjectiveCount must not exceed the list length.
    auto adjective = adjectives()[random.nextInt (adjectiveCount)];

    // nextFloat lies in [0, 1), so about a third of the adjectives are bent. The float is drawn on
    // every call, so a given seed always yields the same sequence of draws.
    if (random.nextFloat() > 0.666f)
        adjective = pastForm (adjective);

    // Words in the lists contain no spaces, so this space is the only separator between the two
    // words.
    auto name = capitalised (adjective) + " ";

    // About seven names in ten take a countable noun; the rest take an uncountable one.
    if (random.nextFloat() > 0.3f)
    {
        name += capitalised (nouns()[random.nextInt (nounCount)]);

        // About three in ten of the countable nouns become plural, which is roughly 0.7 × 0.3 =
        // 21% of all names.
        if (random.nextFloat() > 0.7f)
            name += "s";
    }
    else
    {
        name += capitalised (uncountableNouns()[random.nextInt (uncountableNounCount)]);
    }

    return name;
}

juce::String randomName()
{
    // A fresh generator for each call, so the name does not depend on, or advance, any caller's
    // generator.
    juce::Random random;
    return randomName (random);
}
} // namespace PresetNames

// peer_bench.cs - what the .NET runtime's BinaryFormatter costs for the same
// populated save record, to set our encoder and decoder against.
// Build: mcs -out:peer_bench.exe peer_bench.cs    Run: mono peer_bench.exe [repetitions]
// Prints: encode_ns=<median ns per serialize> decode_ns=<median ns per deserialize>
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class PlayerData
{
    public string pName, pNumber, pKitNumber;
    public float pScore, pSoloScore;
    public int pTeam, pAge;
    public bool pAgeCont;
    public int pMatchCount, pContract, pSeasonCheck;
    public float m2;
    public string pSaver;
    public int pLoyalty;
    public float pOvr;
    public bool pChamp;
    public int pjSp, pCleater, pHasDor;
    public bool pDorDone, pChampionsL, pEuL, pDrawTeam;
    public string pLeg2, pLeg3, pLeg4, pFin;
    public int pntIndex;
    public string pwcLeg2, pwcLeg3, pwcLeg4, pwcFin;
    public int pYearsSinceWorldCrown, pWorldC;
    public bool pIsOnWorldC, pFinded;
    public int ppT, ptP1, ptP2, ptP3, ptP4, ptP5, ptP6, ptP7, ptP8, ptP9;
    public int pPremiereC, pPremiereSubC, pElLigoC, pLigaEinsC, pLigueUneC, pSerieUnC;
    public int pTurkiyeC, pTurkiyeAltC, pChampL, pEuroL;
    public string pFootOne, pFootTwo, pFootThree, pFootFour, pFootFive;
}

static class Program
{
    // The same record the C++ benchmark uses.
    static PlayerData Sample()
    {
        var p = new PlayerData();
        p.pName = "Ada Striker"; p.pNumber = "9"; p.pKitNumber = p.pNumber;
        p.pScore = 3.5f; p.pSoloScore = 77.5f; p.pTeam = -1; p.pAge = 23; p.pAgeCont = true;
        p.pMatchCount = 2147483647; p.pContract = 3; p.pSeasonCheck = -2147483648; p.m2 = -0.25f;
        p.pSaver = "17  Leeds Yellow  60\n18  Leeds Yellow  78\n";
        p.pLoyalty = 5; p.pOvr = 81.75f; p.pChamp = true; p.pjSp = 1000000;
        p.pCleater = 2; p.pHasDor = 1; p.pChampionsL = true; p.pDrawTeam = true;
        p.pLeg2 = "M\u00fcnchen Rot"; p.pLeg3 = ""; p.pFin = new string("Leeds".ToCharArray());
        p.pntIndex = 7; p.pwcLeg2 = "Brasil"; p.pwcLeg4 = "";
        p.pYearsSinceWorldCrown = 4; p.pWorldC = 1; p.pIsOnWorldC = true;
        p.ppT = 9; p.ptP1 = 1; p.ptP2 = 2; p.ptP3 = 3; p.ptP4 = 4; p.ptP5 = 5;
        p.ptP6 = 6; p.ptP7 = 7; p.ptP8 = 8; p.ptP9 = 9;
        p.pPremiereC = 1; p.pElLigoC = 2; p.pSerieUnC = 1; p.pChampL = 3; p.pEuroL = 1;
        p.pFootOne = "Left"; p.pFootTwo = new string("Leeds".ToCharArray()); p.pFootFive = "Right";
        return p;
    }

    static double Median(List<double> v) { v.Sort(); int n = v.Count; return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2; }

    // Nanoseconds per call of `op`, timed over enough calls to take ~0.2 s.
    static double NsPerCall(Action op)
    {
        int n = 1000;
        for (;;)
        {
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < n; i++) op();
            sw.Stop();
            if (sw.Elapsed.TotalSeconds >= 0.2) return sw.Elapsed.TotalMilliseconds * 1e6 / n;
            n *= 2;
        }
    }

    static int Main(string[] a)
    {
        int reps = a.Length > 0 ? int.Parse(a[0]) : 10;
        var record = Sample();
        var formatter = new BinaryFormatter();
        var sink = new MemoryStream();
        byte[] bytes;
        using (var ms = new MemoryStream()) { formatter.Serialize(ms, record); bytes = ms.ToArray(); }

        Action encode = () => { sink.Position = 0; sink.SetLength(0); formatter.Serialize(sink, record); };
        Action decode = () => { formatter.Deserialize(new MemoryStream(bytes, false)); };
        NsPerCall(encode); NsPerCall(decode);  // warm up the JIT

        var enc = new List<double>(); var dec = new List<double>();
        for (int r = 0; r < reps; r++) { enc.Add(NsPerCall(encode)); dec.Add(NsPerCall(decode)); }
        Console.WriteLine("encode_ns=" + Median(enc).ToString("F1", System.Globalization.CultureInfo.InvariantCulture) +
                          " decode_ns=" + Median(dec).ToString("F1", System.Globalization.CultureInfo.InvariantCulture) +
                          " bytes=" + bytes.Length);
        return 0;
    }
}
